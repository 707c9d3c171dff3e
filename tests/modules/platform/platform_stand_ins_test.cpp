#include "desktop/standins/platform/platform_stand_ins.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/game_timers.h"
#include "engine/net/http_client.h"
#include "engine/storage/settings_store.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/application_state.h"
#include "modules/platform/check_server_time_service.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/kv_activity.h"
#include "modules/platform/system_popup_service.h"
#include "modules/platform/system_services.h"
#include "tests/modules/platform/dialog_fixture.h"
#include "tests/modules/platform/platform_fixture.h"
#include "tests/support/temporary_folder.h"

namespace modules::platform {
namespace {

// The desktop's whole stand-in device in a world with the game's content, with no outside service given an address.
class PlatformStandInsTest : public DialogTest {
protected:
    explicit PlatformStandInsTest(desktop::standins::PlatformStandInOptions options = {})
        : standIns{world, resources, web, clock, std::move(options)} {
        ForgetNativeHooks();
        PrimeTargetSettings();
        general::CustomPlayerPrefs::UseStore(&settings);
        http::HttpEnvironment::Use(&web, &timers);
        // A scheduler that an earlier test made would not step with this test's frames.
        general::Scheduler::UseFrameLoop(&loop);
        general::Scheduler::Reset();
    }
    // The shared pointers are cleared in the body, while the members they point to are still
    // alive; members are destroyed only after it.
    ~PlatformStandInsTest() override {
        general::Scheduler::UseFrameLoop(nullptr);
        general::Scheduler::Reset();
        http::HttpEnvironment::Use(nullptr, nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    engine::storage::SettingsStore settings;
    engine::net::HttpClient web;
    engine::GameTimers timers;
    // Steps the web client in the input phase of every frame, so requests progress only while a
    // test runs frames. Being declared after the client, the connection is destroyed first and no
    // poll can reach a dead client.
    engine::Connection polling =
        loop.Add(engine::FramePhase::Input, [this](const engine::GameTime& time) { web.Poll(time.unscaledTime); });
    desktop::standins::PlatformStandIns standIns;
};

TEST_F(PlatformStandInsTest, TheTrueTimeServiceAnswersWithTheGamesClockWhateverTheDeviceClockSays) {
    clock.Advance(1'798'400'000.0);
    // Puts the device's clock 5400 seconds, an hour and a half, behind the true time.
    clock.MoveDeviceClock(-5400);
    CheckServerTimeService service;
    auto check = service.CheckServerTime();
    Frames(2);
    ASSERT_TRUE(check.succeeded());
    // TrueTime() counts seconds, so it is multiplied by 1000, and the cast drops what is left
    // below a millisecond. The check below therefore allows one millisecond of difference.
    const auto trueNow = general::DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(clock.TrueTime() * 1000));
    EXPECT_LE(std::llabs(service.RealUtcTime().ticks() - trueNow.ticks()), general::DateTime::kTicksPerMillisecond);
    // The count is in ticks, and whole division cuts towards zero, so an offset of -5400.4 seconds
    // still gives -5400.
    EXPECT_EQ(service.cheatedTime().count() / general::DateTime::kTicksPerSecond, -5400);
}

TEST_F(PlatformStandInsTest, TheSystemPopupsAndToastsAreDrawnAndTheirButtonsAnswer) {
    general::SystemPopupService popups;
    general::ioc::ServiceContainer container;
    popups.InitializeService(container, [] {}, {});
    int first = 0, second = 0;
    popups.ShowPopUpWithTwoButtons(
        "Sign in", "Keep your progress?", "Not now", "Sign in", [&] { ++first; }, [&] { ++second; }, false);
    EXPECT_TRUE(Visible("Keep your progress?"));
    // The title reads "Sign in" as well, so the path picks the one under Buttons. It is the second
    // button, hence the second callback.
    Tap("Buttons/Sign in");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(standIns.dialogs().openCount(), 0u);

    popups.ShowPopupWithoutButtons("Error", "Sorry, this game is unavailable in your country");
    EXPECT_TRUE(Visible("Sorry, this game is unavailable in your country"));
    EXPECT_EQ(standIns.dialogs().openCount(), 1u);

    KvActivity::ShowToast("Saved");
    EXPECT_EQ(standIns.dialogs().shownToast(), "Saved");
}

TEST_F(PlatformStandInsTest, PausingTheGameIsGoingToTheBackgroundAndResumingComesBack) {
    std::vector<bool> background;
    auto relay = KvApplicationStateRegister::OnApplicationEnteredBackground(
        [&](bool entered) { background.push_back(entered); });
    // Going to the background is heard within this call, while coming back needs the frame that is
    // run after resuming.
    world.BroadcastPauseChanged(true);
    EXPECT_EQ(background, std::vector<bool>{true});
    world.BroadcastPauseChanged(false);
    Frames(1);
    EXPECT_EQ(background, (std::vector<bool>{true, false}));
    EXPECT_EQ(ReachabilityHandler::Instance().networkStatus(), NetworkStatus::ReachableViaWiFi);
}

// The stand-ins as the windowed game has them: web pages open in the desktop's browser, through the opener that the
// PATH finds, here one that goes on only once the game has gone on and then writes down the page it was given.
class PlatformStandInsBrowserTest : public PlatformStandInsTest {
protected:
    // Members are built before this body, so path_ has already kept the original PATH. The folder
    // goes in front of it, and the script is found ahead of an installed xdg-open.
    PlatformStandInsBrowserTest() : PlatformStandInsTest({.openWebPages = true}) {
        const auto opener = folder.path() / "xdg-open";
        // The script looks for the file went-on up to 100 times, 0.1 seconds apart, and writes
        // "waited" if it does not come. It writes to opened.part and then renames it, so the test
        // cannot read a half-written page.
        std::ofstream(opener)
            << "#!/bin/sh\n"
               "i=0\n"
               "while [ ! -e \"$(dirname \"$0\")/went-on\" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
               "[ -e \"$(dirname \"$0\")/went-on\" ] && echo \"$1\" > \"$(dirname \"$0\")/opened.part\" || "
               "echo waited > \"$(dirname \"$0\")/opened.part\"\n"
               "mv \"$(dirname \"$0\")/opened.part\" \"$(dirname \"$0\")/opened\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        ::setenv("PATH", (folder.path().string() + ":" + path_).c_str(), 1);
    }
    ~PlatformStandInsBrowserTest() override { ::setenv("PATH", path_.c_str(), 1); }

    testsupport::TemporaryFolder folder;

private:
    std::string path_ = std::getenv("PATH");
};

// The game waits for no browser: an opener that ends only once the browser it started closes holds no frame.
TEST_F(PlatformStandInsBrowserTest, OpeningAWebPageDoesNotWaitForTheOpener) {
    // The address holds & and $(x), which a shell would act on; it has to reach the opener
    // unchanged.
    EXPECT_TRUE(ExternalUrl::Open("https://example.test/page?a=1&b=$(x)"));
    // Created only after Open has returned. If Open waited for the script, the script would give
    // up after about 10 seconds and write "waited" instead.
    std::ofstream(folder.path() / "went-on");
    const auto opened = folder.path() / "opened";
    // Waits up to 200 times 100 milliseconds, about 20 seconds, which outlasts the script's own
    // limit.
    for (int wait = 0; wait < 200 && !std::filesystem::exists(opened); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream written(opened);
    std::string page;
    std::getline(written, page);
    EXPECT_EQ(page, "https://example.test/page?a=1&b=$(x)")
        << "the opener had the page as it is, once the game went on";
}

}  // namespace
}  // namespace modules::platform
