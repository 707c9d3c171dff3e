/*
 * Tests the tracker that opens and closes sessions, sends retention events and adds up play time.
 * The fixture installs one virtual clock for both analytics and device time, so moving it changes
 * session lengths and retention days together. Application state changes drive the sessions, and a
 * return takes effect only at a scheduler frame. The tracker is static, so each test is followed
 * by Shutdown, and a second Initialize within a test plays another run of the game.
 */
#include "modules/analytics/core/common_game_analytics_tracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/scoped_install.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "engine/storage/settings_store.h"
#include "modules/analytics/core/analytics_clock.h"
#include "modules/analytics/core/common_events.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/platform/application_state.h"
#include "modules/platform/device_clock.h"
#include "tests/modules/analytics/core/recording_processor.h"

namespace modules::analytics {
namespace {

using general::CustomPlayerPrefs;
using general::DateTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomPlayerPrefs::UseStore(&store_);
        testing::Device();
        testing::LocatorProcessor();
        AnalyticsClock::Use(&clock_);
        platform::DeviceClock::Use(&clock_);
        CommonEvents::ResetSession();
        calls().clear();
    }
    // Shutdown comes first, while the clocks and the store are still installed. Their pointers are
    // then withdrawn, because they refer to members that die with the fixture.
    void TearDown() override {
        CommonGameAnalyticsTracker::Shutdown();
        platform::DeviceClock::Use(nullptr);
        AnalyticsClock::Use(nullptr);
        CustomPlayerPrefs::UseStore(nullptr);
    }

    // Coming back reaches the modules at the scheduler's next frame.
    void SchedulerFrame() {
        std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())->FrameStep(0, 0);
    }
    std::vector<std::string>& calls() { return testing::LocatorProcessor().calls; }
    // Filters by prefix, because Initialize also sends session events that would get in the way.
    std::vector<std::string> Retentions() {
        std::vector<std::string> found;
        for (const auto& call : calls()) {
            if (call.starts_with("event retention_")) found.push_back(call);
        }
        return found;
    }

    // A first launch at the given local hour of a fixed day, and a device clock that many hours later.
    void FirstLaunchThenLater(int localHour, double hoursLater) {
        const DateTime first(2026, 3, 10, localHour, 0, 0, 0, general::DateTimeKind::Local);
        CommonGameAnalyticsTracker::SetFirstLaunchDate(first);
        // The date is local, so it is turned into UTC before Unix time is taken, which keeps the
        // chosen hour local in any time zone. The clock counts seconds, hence the division by
        // 1000.
        const double unix = static_cast<double>(first.ToUniversalTime().ToUnixMilliseconds()) / 1000.0;
        // Assigning changes the clock in place; its address stays the same, so the pointers
        // installed in SetUp remain valid.
        clock_ = engine::VirtualClock(unix + hoursLater * 3600.0);
    }

    engine::storage::SettingsStore store_;
    engine::VirtualClock clock_{1'770'000'000};
};

TEST_F(TrackerTest, TheFirstLaunchIsOnlyRemembered) {
    CommonGameAnalyticsTracker::Initialize();
    EXPECT_THAT(Retentions(), IsEmpty());
    EXPECT_NE(CommonGameAnalyticsTracker::FirstLaunchDate(), DateTime{});
    EXPECT_THAT(calls(), ElementsAre(::testing::StartsWith("event session_start session_id=")));
}

TEST_F(TrackerTest, RetentionDaysCountFromTheFirstLaunchsMidnight) {
    struct Case {
        int localHour;
        double hoursLater;
        std::int64_t day;
    };
    // Hours count from midnight of the first day: 23 + 26 = 49 is day 2, 10 + 14 = 24 is just day
    // 1, and 10 + 181 = 191 is day 7. Day 4, at 106 hours, is not a retention day and gives -1. So
    // does 23 + 3 = 26: passing midnight three hours after the launch is not enough for day 1.
    for (const Case c : {Case{23, 26, 2}, Case{23, 3, -1}, Case{10, 5, -1}, Case{10, 14, 1}, Case{10, 4 * 24, -1},
                         Case{10, 7 * 24 + 13, 7}}) {
        FirstLaunchThenLater(c.localHour, c.hoursLater);
        EXPECT_EQ(CommonGameAnalyticsTracker::CurrentRetentionDay(), c.day) << c.localHour << " + " << c.hoursLater;
    }
}

TEST_F(TrackerTest, EachRetentionEventGoesOutOncePerInstallation) {
    FirstLaunchThenLater(23, 26);
    CommonGameAnalyticsTracker::Initialize();
    CommonGameAnalyticsTracker::Shutdown();
    // It is still day 2 at this second start, but the flag stored under the event's own name keeps
    // the event from going out again.
    CommonGameAnalyticsTracker::Initialize();
    EXPECT_THAT(Retentions(), ElementsAre("event retention_2"));
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("retention_2"));
}

TEST_F(TrackerTest, ASessionEndsWithItsLengthWhenTheGameGoesAwayAndANewOneBeginsOnReturn) {
    CommonGameAnalyticsTracker::Initialize();
    const std::string first = CommonEvents::sessionId();
    // The length is cut to whole seconds, so 12.7 is reported as 12.
    clock_.Advance(12.7);
    platform::KvApplicationStateRegister::ApplicationChangedState(false);
    // Time spent away belongs to no session: the second one is reported with 5 seconds, not 105.
    clock_.Advance(100);
    platform::KvApplicationStateRegister::ApplicationChangedState(true);
    // Without this frame the return would not have reached the tracker, and no second session
    // would have begun.
    SchedulerFrame();
    clock_.Advance(5.2);
    platform::KvApplicationStateRegister::ApplicationChangedState(false);
    ASSERT_EQ(calls().size(), 4u);
    EXPECT_EQ(calls()[1], "event session_finish time=12,session_id=" + first)
        << "the first session counts from the start";
    EXPECT_THAT(calls()[2], ::testing::StartsWith("event session_start"));
    EXPECT_NE(CommonEvents::sessionId(), first);
    EXPECT_EQ(calls()[3], "event session_finish time=5,session_id=" + CommonEvents::sessionId());
}

TEST_F(TrackerTest, PlayTimeAddsUpAcrossRunsAndIsReportedEveryFiveMinutes) {
    engine::World world;
    engine::FrameLoop loop(world, clock_);
    // The world has to be installed before Initialize, so that the play time timer can run in it.
    // Declared after the world, this is undone before the world is destroyed.
    const engine::ScopedInstall singletonWorldInstalled(&general::SingletonWorld::Set, &world);
    CustomPlayerPrefs::SetInt(PlaytimeTimer::PlaytimeSecondsKey, 240);  // four minutes from earlier runs
    CommonGameAnalyticsTracker::Initialize();
    ASSERT_NE(CommonGameAnalyticsTracker::playtimeTimer(), nullptr);
    calls().clear();
    // The 240 stored seconds lack 60 to five minutes, which is 3600 frames at 60 a second; two
    // more leave room at the boundary.
    for (int frame = 0; frame < 60 * 60 + 2; ++frame) loop.StepFrame();
    EXPECT_THAT(calls(), ElementsAre("event playtime count=5"));
    EXPECT_EQ(CustomPlayerPrefs::GetInt(PlaytimeTimer::PlaytimeSecondsKey), 300);
    CommonGameAnalyticsTracker::Shutdown();
    // The loop must still be able to run a frame once the timer has been shut down.
    loop.StepFrame();
}

}  // namespace
}  // namespace modules::analytics
