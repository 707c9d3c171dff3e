/*
 * Checks how the time between a noted pause and the return is taken off running timers. A test
 * writes the pause timestamp to the preferences, sets the clock and toggles the pause flag; the
 * system's Execute then shifts the timers through its adjuster and resets the clock's frame time.
 */
#include <gtest/gtest.h>

#include "game/core/lifecycle/adjust_paused_app_time_system.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_remaining_entities_adjuster.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/proposal.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

class AdjustPausedAppTime : public testsupport::ServiceTest {
protected:
    // The proposals' timers stand for every kind the features keep.
    std::unique_ptr<TimeRemainingEntitiesAdjuster> ProposalTimers() {
        std::vector<std::unique_ptr<ITimeRemainingShift>> kinds;
        kinds.push_back(std::make_unique<TimeRemainingShift<ProposalEntity>>(
            contexts_.proposal->GetGroup(ProposalMatcher::TimeRemaining())));
        // The list is moved in, and the finished adjuster is handed on to the system, which takes
        // it as its own.
        return std::make_unique<TimeRemainingEntitiesAdjuster>(std::move(kinds));
    }

    // Away and back, then the next frame of the pause features.
    void ComeBack() {
        // The flag goes up and down before a single Execute, so the system has to notice the
        // release itself and not just compare the flag between frames.
        contexts_.game->isGamePause(true);
        contexts_.game->isGamePause(false);
        system.Execute();
    }

    testsupport::StepTime clock;
    AdjustPausedAppTimeSystem system{contexts_, clock, prefs_, ProposalTimers()};
    // Made after the system, so the timer group must also pick up entities that arrive later.
    ProposalEntity& offer = contexts_.proposal->CreateEntity();
};

TEST_F(AdjustPausedAppTime, TheTimeAwayIsTakenOffTheTimersAndTheFrameCountsNoTime) {
    offer.AddTimeRemaining(300);
    prefs_.SetLong(AdjustPausedAppTimeSystem::kAppPauseTimestamp, 1000);
    // The time away is 1120 - 1000 = 120 seconds, which leaves 300 - 120 = 180 on the timer.
    clock.timestamp = 1120;
    ComeBack();
    EXPECT_FLOAT_EQ(offer.timeRemaining().value, 180);
    EXPECT_EQ(clock.resets, 1);
}

TEST_F(AdjustPausedAppTime, WithoutANotedPauseNothingMoves) {
    offer.AddTimeRemaining(300);
    // No timestamp is stored. Reading the missing one as 0 would take 1120 seconds off and leave
    // -820.
    clock.timestamp = 1120;
    ComeBack();
    EXPECT_FLOAT_EQ(offer.timeRemaining().value, 300);
}

TEST_F(AdjustPausedAppTime, GoingAwayAloneShiftsNothing) {
    offer.AddTimeRemaining(300);
    prefs_.SetLong(AdjustPausedAppTimeSystem::kAppPauseTimestamp, 1000);
    clock.timestamp = 1120;
    // The timestamp is there, but the flag is never lowered, so neither the timer nor the clock
    // may be touched yet.
    contexts_.game->isGamePause(true);
    system.Execute();
    EXPECT_FLOAT_EQ(offer.timeRemaining().value, 300);
    EXPECT_EQ(clock.resets, 0);
}

}  // namespace
}  // namespace game
