#include "desktop/standins/platform/platform_stand_ins.h"

#include <cstdlib>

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
#include "tests/modules/platform/dialog_fixture.h"
#include "tests/modules/platform/platform_fixture.h"

namespace modules::platform {
namespace {

// The desktop's whole stand-in device in a world with the game's content, with no outside service given an address.
class PlatformStandInsTest : public DialogTest {
protected:
    PlatformStandInsTest() {
        ForgetNativeHooks();
        PrimeTargetSettings();
        general::CustomPlayerPrefs::UseStore(&settings);
        http::HttpEnvironment::Use(&web, &timers);
        // A scheduler that an earlier test made would not step with this test's frames.
        general::Scheduler::UseFrameLoop(&loop);
        general::Scheduler::Reset();
    }
    ~PlatformStandInsTest() override {
        general::Scheduler::UseFrameLoop(nullptr);
        general::Scheduler::Reset();
        http::HttpEnvironment::Use(nullptr, nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    engine::storage::SettingsStore settings;
    engine::net::HttpClient web;
    engine::GameTimers timers;
    engine::Connection polling =
        loop.Add(engine::FramePhase::Input, [this](const engine::GameTime& time) { web.Poll(time.unscaledTime); });
    desktop::standins::PlatformStandIns standIns{world, resources, web, clock};
};

TEST_F(PlatformStandInsTest, TheTrueTimeServiceAnswersWithTheGamesClockWhateverTheDeviceClockSays) {
    clock.Advance(1'798'400'000.0);
    clock.MoveDeviceClock(-5400);
    CheckServerTimeService service;
    auto check = service.CheckServerTime();
    Frames(2);
    ASSERT_TRUE(check.succeeded());
    const auto trueNow = general::DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(clock.TrueTime() * 1000));
    EXPECT_LE(std::llabs(service.RealUtcTime().ticks() - trueNow.ticks()), general::DateTime::kTicksPerMillisecond);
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
    world.BroadcastPauseChanged(true);
    EXPECT_EQ(background, std::vector<bool>{true});
    world.BroadcastPauseChanged(false);
    Frames(1);
    EXPECT_EQ(background, (std::vector<bool>{true, false}));
    EXPECT_EQ(ReachabilityHandler::Instance().networkStatus(), NetworkStatus::ReachableViaWiFi);
}

}  // namespace
}  // namespace modules::platform
