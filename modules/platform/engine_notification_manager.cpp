/*
 * Forwards notification calls to the ILocalNotificationCenter last passed to Use, and does nothing
 * or gives a neutral answer while none is installed. The pointer sits in one process-wide slot
 * behind a mutex; calls copy it out under the lock and talk to the service after releasing it. Use
 * has to come before RegisterNotificationChannel or Initialize, since a registration made without
 * a service is dropped and not repeated later. Scheduled notifications take their icons from the
 * settings and the same constant channel id that the registration uses.
 */
#include "modules/platform/engine_notification_manager.h"

#include <mutex>

#include "engine/types/type_builder.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/framework/utilities/value_extensions.h"

namespace modules::platform {
namespace {

// The lock guards the pointer alone, so calls into the service itself may overlap when several
// threads use it.
struct Center {
    std::mutex lock;
    std::shared_ptr<ILocalNotificationCenter> center;
};

// A function-local static is built on the first call, and only once even with several threads, so
// Use works during static initialization too.
Center& InstalledCenter() {
    static Center installed;
    return installed;
}

// The returned copy keeps the service alive for the caller's whole call, even if Use replaces it
// meanwhile.
std::shared_ptr<ILocalNotificationCenter> TheCenter() {
    std::lock_guard guard(InstalledCenter().lock);
    return InstalledCenter().center;
}

}  // namespace

const EngineNotificationSettings& EngineNotificationSettings::Instance() {
    return general::ScriptableSingleton<EngineNotificationSettings>::Instance();
}

void EngineNotificationSettings::Describe(engine::TypeBuilder<EngineNotificationSettings>& type) {
    type.Name("EngineNotificationSettings")
        .Field("defaultEnabledNotifications", &EngineNotificationSettings::defaultEnabledNotifications)
        .Field("smallIconName", &EngineNotificationSettings::smallIconName)
        .Field("largeIconName", &EngineNotificationSettings::largeIconName)
        .Field("showInForeground", &EngineNotificationSettings::showInForeground)
        .Field("autoSendRequest", &EngineNotificationSettings::autoSendRequest);
}

// Null uninstalls the service. A replaced service with no other owner is destroyed while the lock
// is held, so its destructor must not call back into this class.
void EngineNotificationManager::Use(std::shared_ptr<ILocalNotificationCenter> center) {
    std::lock_guard guard(InstalledCenter().lock);
    InstalledCenter().center = std::move(center);
}

void EngineNotificationManager::RegisterNotificationChannel() {
    if (auto center = TheCenter()) {
        center->RegisterChannel(NotificationChannel{.id = EngineNotificationSettings::ChannelId,
                                                    .name = EngineNotificationSettings::ChannelName,
                                                    .description = EngineNotificationSettings::ChannelDescription});
    }
}

// The callback runs before this returns, whether or not a service is installed.
void EngineNotificationManager::Initialize(const std::function<void()>& onComplete) {
    RegisterNotificationChannel();
    if (onComplete) onComplete();
}

// The first argument is ignored: the service picks the id. If Send returns 17 the caller gets
// "17", and has to keep that text to cancel with ClearNotification later.
std::string EngineNotificationManager::ScheduleLocalNotification(const std::string&, const std::string& title,
                                                                 const std::string& text, general::DateTime fireDate,
                                                                 const std::string& intentData) {
    auto center = TheCenter();
    if (!center) return "0";
    const auto& settings = EngineNotificationSettings::Instance();
    return std::to_string(center->Send(LocalNotification{.title = title,
                                                         .text = text,
                                                         .smallIcon = settings.smallIconName,
                                                         .largeIcon = settings.largeIconName,
                                                         .fireTime = fireDate,
                                                         .intentData = intentData,
                                                         .channelId = EngineNotificationSettings::ChannelId}));
}

// Text that is no number still reaches the service, as Cancel(0), rather than being skipped.
void EngineNotificationManager::ClearNotification(const std::string& identifier) {
    if (auto center = TheCenter()) center->Cancel(general::StringExtension::ParseInt(identifier, 0));
}

void EngineNotificationManager::ClearAllNotifications() {
    if (auto center = TheCenter()) center->CancelAll();
}

// No value means either no service or no intent; the caller can't tell the two apart.
std::optional<std::string> EngineNotificationManager::GetLastNotificationIntent() {
    auto center = TheCenter();
    return center ? center->LastIntent() : std::nullopt;
}

}  // namespace modules::platform
