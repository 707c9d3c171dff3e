#include "desktop/standins/platform/platform_stand_ins.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/standins/platform/dialog_layer.h"
#include "desktop/standins/platform/games_service_stand_in.h"
#include "desktop/standins/platform/native_library_stand_in.h"
#include "engine/base/clock.h"
#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"
#include "engine/scene/world.h"
#include "modules/framework/utilities/date_time.h"
#include "modules/platform/check_server_time_service.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/engine_notification_manager.h"
#include "modules/platform/in_app_update_checker.h"
#include "modules/platform/native_library.h"
#include "modules/platform/storage/persistent_storage.h"
#include "modules/platform/system_services.h"

extern char** environ;

namespace desktop::standins {
namespace {

// Tells the device's activity callback that the game was hidden or shown again, as pausing it says.
class VisibilityRelay final : public engine::Script {
public:
    explicit VisibilityRelay(NativeLibraryStandIn& device) : device_(device) {}

protected:
    void OnPauseChanged(bool paused) override { device_.SetVisible(!paused); }

private:
    NativeLibraryStandIn& device_;
};

// Hands a web address to the desktop's opener, as its own argument ("$1") so that nothing in it is read as a
// command. A shell starts the opener in the background and ends at once: the game waits only for the shell, never for
// the opener, which may not end before the browser that it started closes, and the opener, left to the system, leaves
// no zombie.
void OpenInBrowser(const std::string& url) {
    std::vector<char*> argv = {const_cast<char*>("sh"),
                               const_cast<char*>("-c"),
                               const_cast<char*>("command -v xdg-open >/dev/null || exit 127; xdg-open \"$1\" &"),
                               const_cast<char*>("sh"),
                               const_cast<char*>(url.c_str()),
                               nullptr};
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, "sh", nullptr, nullptr, argv.data(), environ) != 0 || waitpid(child, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        engine::log::Warning(kDeviceLogSource, "no browser could be started for a web page");
    }
}

// The device's local notifications: each is logged instead of shown, and none ever opened the game.
class LoggedNotifications final : public modules::platform::ILocalNotificationCenter {
public:
    void RegisterChannel(const modules::platform::NotificationChannel& channel) override {
        engine::log::Info(kDeviceLogSource, "notification channel \"" + channel.name + "\" registered");
    }
    std::int32_t Send(const modules::platform::LocalNotification& notification) override {
        const std::int32_t id = ++lastId_;
        const std::string fireTime = notification.fireTime.ToIsoUtcString();
        engine::log::Info(kDeviceLogSource, "notification " + std::to_string(id) + " at " + fireTime + ": " +
                                                notification.title + ": " + notification.text);
        std::lock_guard guard(lock_);
        sent_.push_back({notification.title, notification.text, fireTime});
        return id;
    }
    std::vector<SentNotification> TakeSent() {
        std::lock_guard guard(lock_);
        return std::exchange(sent_, {});
    }
    void Cancel(std::int32_t id) override {
        engine::log::Info(kDeviceLogSource, "notification " + std::to_string(id) + " cancelled");
    }
    void CancelAll() override { engine::log::Info(kDeviceLogSource, "all notifications cancelled"); }
    std::optional<std::string> LastIntent() override { return std::nullopt; }

private:
    std::int32_t lastId_ = 0;
    std::mutex lock_;
    std::vector<SentNotification> sent_;
};

engine::net::HttpResponse Answer(int status, std::string body) {
    engine::net::HttpResponse response;
    response.status = status;
    response.headers = {{"Content-Type", body.starts_with("<") ? "text/html" : "application/json"}};
    response.body = std::move(body);
    return response;
}

}  // namespace

struct PlatformStandIns::Parts {
    Parts(engine::World& world, engine::Resources& resources)
        : dialogs(world, resources), device(std::make_shared<NativeLibraryStandIn>(&dialogs)) {}

    DialogLayer dialogs;
    std::shared_ptr<NativeLibraryStandIn> device;
    std::shared_ptr<LoggedNotifications> notifications = std::make_shared<LoggedNotifications>();
    std::optional<GamesServiceStandIn> gamesService;
    engine::Handle<engine::Node> relay;
};

PlatformStandIns::PlatformStandIns(engine::World& world, engine::Resources& resources, engine::net::HttpClient& http,
                                   const engine::Clock& clock, PlatformStandInOptions options)
    : parts_(std::make_unique<Parts>(world, resources)) {
    modules::platform::NativeLibrary::Install(parts_->device);
    modules::platform::DeviceClock::Use(&clock);
    modules::platform::EngineNotificationManager::Use(parts_->notifications);
    modules::vessa::storage::PersistentStorage::UseFolder(options.dataFolder);
    parts_->device->UseStorageFolder(options.dataFolder);
    parts_->gamesService.emplace(*parts_->device, &parts_->dialogs, options.dataFolder);
    if (options.openWebPages) {
        modules::platform::ExternalUrl::Install(&OpenInBrowser);
    } else {
        modules::platform::ExternalUrl::Install(
            [](const std::string&) { engine::log::Info(kDeviceLogSource, "a web page would open in the browser"); });
    }
    engine::Node& relay = world.CreateNode("DeviceActivity");
    world.KeepAcrossLoads(relay);
    relay.AddScript<VisibilityRelay>(*parts_->device);
    parts_->relay = relay.handle();

    // The true time: the game's clock, which under the driver is the virtual one.
    http.RegisterStandIn(
        modules::platform::CheckServerTimeService::ServiceName, [&clock](const engine::net::HttpRequest&) {
            const auto milliseconds = static_cast<std::int64_t>(clock.TrueTime() * 1000.0);
            const auto now = modules::general::DateTime::FromUnixMilliseconds(milliseconds);
            return Answer(200, "\"" + modules::platform::CheckServerTimeService::FormatServerTime(now) + "\"");
        });
    // The store page of a game that has no newer version: no version to read, so no update is offered.
    http.RegisterStandIn(modules::platform::InAppUpdateChecker::StorePageService,
                         [](const engine::net::HttpRequest&) { return Answer(200, "<html></html>"); });
    // Where the player is: not found, so the game asks again at its next start and stores nothing.
    http.RegisterStandIn("geo",
                         [](const engine::net::HttpRequest&) { return Answer(200, R"({"status":"NOT_FOUND"})"); });
}

PlatformStandIns::~PlatformStandIns() {
    if (auto* relay = parts_->relay.get()) relay->Destroy();
    modules::platform::ExternalUrl::Install(nullptr);
    modules::platform::DeviceClock::Use(nullptr);
    modules::platform::EngineNotificationManager::Use(nullptr);
    modules::vessa::storage::PersistentStorage::UseFolder({});
    modules::platform::NativeLibrary::Install(nullptr);
}

DialogLayer& PlatformStandIns::dialogs() { return parts_->dialogs; }

NativeLibraryStandIn& PlatformStandIns::device() { return *parts_->device; }

std::vector<SentNotification> PlatformStandIns::TakeSentNotifications() { return parts_->notifications->TakeSent(); }

}  // namespace desktop::standins
