/*
 * Checks how saved chest end times are turned back into countdowns once the server time is known.
 * The fixture builds each chest twice under one id, as a live entity and as a record saved through
 * the chests service. The test then calls the adjuster once with the server time and reads the
 * results off the entities. The device clock is deliberately set apart from the server's, so a
 * remaining time reveals which clock measured it.
 */
#include "game/progression/chests/opening_chests_time_hack_adjuster.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/base/scoped_install.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/chests/chests_types.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/chest_serialized.h"
#include "game/types/chest_type.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

constexpr std::int64_t kServerTime = 1'700'000'000;

class OpeningChestsTimeHackAdjusterTest : public testsupport::ServiceTest {
protected:
    OpeningChestsTimeHackAdjusterTest() { RegisterChestsTypes(engine::Types()); }

    // A hangar chest in the state, saved as ending at `end`.
    ChestEntity& Chest(ChestSerialized::State state, std::int64_t end, bool onServerTime) {
        auto& chest = contexts_.chest->CreateEntity();
        const engine::Guid id = random_.NewGuid();
        chest.AddOpeningChest(id, ChestType{}, slot_, "");
        chest.AddChestHangarState(state);
        // The record shares the entity's id and slot; the slot advances only here, after both have
        // used it, so the next chest gets a fresh one.
        chests_.SaveChest(id, ChestType{}, slot_++, end, "", false, state, onServerTime);
        return chest;
    }
    engine::VirtualClock clock_{static_cast<double>(kServerTime - 100)};  // the device clock is 100 s behind
    // Members are built in declaration order and destroyed in reverse, so the clock is installed
    // before the services below exist and stays until they are gone.
    engine::ScopedInstall<engine::FrameLoop*, const engine::Clock*> clockInstalled_{&EngineTimeService::UseEngine,
                                                                                    nullptr, &clock_};
    engine::Random random_{9};
    int slot_ = 0;
    EngineTimeService time_{contexts_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    RankService rank_{contexts_, prefs_};
    ChestsService chests_{contexts_, prefs_, time_, analytics_, rank_};
    OpeningChestsTimeHackAdjuster adjuster_{contexts_, chests_, time_};
};

TEST_F(OpeningChestsTimeHackAdjusterTest, ChestsFollowTheirSavedEnds) {
    auto& reopened = Chest(ChestSerialized::State::Open, kServerTime + 30, true);
    auto& ended = Chest(ChestSerialized::State::TimeRemaining, kServerTime - 5, true);
    // A leftover countdown, so that the check below proves its removal and not just its absence.
    ended.ReplaceTimeRemaining(40);
    auto& onDevice = Chest(ChestSerialized::State::TimeRemaining, kServerTime + 30, false);
    // An end of 0 is long past, yet this chest must start counting, not open.
    auto& waiting = Chest(ChestSerialized::State::ValidationRequired, 0, true);
    waiting.ReplaceTimeRemaining(3600);

    adjuster_.Adjust(kServerTime);

    // Saved end minus server time: (kServerTime + 30) - kServerTime = 30, and the open chest
    // closes again.
    EXPECT_FLOAT_EQ(reopened.timeRemaining().value, 30.0f);
    EXPECT_EQ(reopened.chestHangarState().state, ChestSerialized::State::TimeRemaining);
    EXPECT_FALSE(ended.hasTimeRemaining());
    EXPECT_EQ(ended.chestHangarState().state, ChestSerialized::State::Open);
    EXPECT_FLOAT_EQ(onDevice.timeRemaining().value, 130.0f);  // measured on the device clock, as it was saved
    EXPECT_EQ(waiting.chestHangarState().state, ChestSerialized::State::TimeRemaining);  // its countdown starts
}

}  // namespace
}  // namespace game
