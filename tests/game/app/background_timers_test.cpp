/*
 * Checks which stored countdowns lose time when a negative number of seconds is applied. Timers
 * are set on entities across several contexts, one Adjust call runs through the adjuster built
 * over those contexts, and the values are read back from the same entities. Some entities carry a
 * timer but lack the state or flag that puts them on the list, and they must keep their time.
 */
#include "game/app/background_timers.h"

#include "game/core/time/time_remaining_entities_adjuster.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/chest_serialized.h"
#include "game/types/chest_type.h"
#include "game/types/game_mode.h"
#include "game/types/mini_event_type.h"
#include "game/types/mission_state.h"

namespace game {
namespace {

TEST(BackgroundTimersTest, TimeAwayComesOffEveryRunningTimerThatTheFeaturesKeep) {
    Contexts contexts;
    engine::Random random(5);
    // The chests made here differ only in their state, so the state alone decides whether the
    // timer moves.
    auto chest = [&](ChestSerialized::State state) -> ChestEntity& {
        auto& entity = contexts.chest->CreateEntity();
        entity.AddOpeningChest(random.NewGuid(), ChestType{}, 0, "");
        entity.AddChestHangarState(state);
        entity.ReplaceTimeRemaining(300);
        return entity;
    };
    auto& counting = chest(ChestSerialized::State::TimeRemaining);
    auto& open = chest(ChestSerialized::State::Open);
    auto& bank = contexts.shop->CreateEntity();
    bank.isBankCell(true);
    bank.ReplaceTimeRemaining(300);
    // Has the same timer as the bank cell but not its flag: a timer in the shop context is not
    // enough to be adjusted.
    auto& unlisted = contexts.shop->CreateEntity();
    unlisted.ReplaceTimeRemaining(300);
    auto& cooldown = contexts.game->CreateEntity();
    cooldown.AddGameMode(GameMode::Online);
    cooldown.ReplaceTimeRemaining(300);
    auto& mission = contexts.mission->CreateEntity();
    mission.AddMissionState(MissionState::Inactive);
    mission.ReplaceTimeRemaining(300);
    auto& fuel = contexts.meta->CreateEntity();
    fuel.isFuelWhole(true);
    fuel.ReplaceTimeRemaining(300);
    auto& proposal = contexts.proposal->CreateEntity();
    // Needs no further component; the timer alone puts a proposal on the list.
    proposal.ReplaceTimeRemaining(300);
    auto& miniEvent = contexts.ui->CreateEntity();
    miniEvent.AddMiniEventType(MiniEventType::EnergyRush);
    // Starts below the 90 seconds taken off, so that the result passes zero: 60 - 90 = -30, with
    // no clamping.
    miniEvent.ReplaceTimeRemaining(60);

    // The adjuster is made after the entities, so it must find those that already exist. Each
    // listed timer of 300 ends at 300 - 90 = 210.
    BackgroundTimersAdjuster(contexts)->Adjust(-90);

    for (float left : {counting.timeRemaining().value, bank.timeRemaining().value, cooldown.timeRemaining().value,
                       mission.timeRemaining().value, fuel.timeRemaining().value, proposal.timeRemaining().value}) {
        EXPECT_FLOAT_EQ(left, 210.0f);
    }
    EXPECT_FLOAT_EQ(miniEvent.timeRemaining().value, -30.0f);  // its own countdown ends it
    EXPECT_FLOAT_EQ(open.timeRemaining().value, 300.0f);
    EXPECT_FLOAT_EQ(unlisted.timeRemaining().value, 300.0f);
}

}  // namespace
}  // namespace game
