/*
 * Checks that adjusting to the server's time ends the countdown of an event that no longer runs,
 * while its entity stays with its type.
 */
#include "game/progression/mini_events/mini_events_time_hack_adjuster.h"

#include <gtest/gtest.h>

#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/storage/rank_service.h"
#include "game/types/mini_event_type.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

constexpr std::int64_t kServerTime = 1'700'000'000;

class MiniEventsTimeHackAdjusterTest : public testsupport::ServiceTest {
protected:
    RankService rank_{contexts_, prefs_};
    MiniEventsService miniEvents_{contexts_, rank_, prefs_};
};

TEST_F(MiniEventsTimeHackAdjusterTest, AnEventOverKeepsAZeroTimer) {
    UiEntity& event = contexts_.ui->CreateEntity();
    event.AddMiniEventType(MiniEventType::EnergyRush);
    // Time is left on purpose, so that the zero expected below can only come from the adjuster and
    // not from the starting value.
    event.ReplaceTimeRemaining(120);

    // Without a rotation no event runs at any time.
    MiniEventsTimeHackAdjuster(contexts_, miniEvents_).Adjust(kServerTime);

    EXPECT_FLOAT_EQ(event.timeRemaining().value, 0.0f);
    // The type stays EnergyRush: the adjuster changes the timer and leaves the choice of another
    // event to others.
    EXPECT_EQ(event.miniEventType().value, MiniEventType::EnergyRush);
}

}  // namespace
}  // namespace game
