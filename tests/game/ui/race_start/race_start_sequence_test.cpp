/*
 * Runs one step of a race's start, the fuel check, three times against a tank of 5 and reads the
 * outcome from the start-sequence entity. An order raised by one lets the start go on, while an
 * order left alone comes with a popup entity that holds it up.
 */
#include "game/ui/race_start/race_start_sequence.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/game_mode.h"
#include "game/types/popup_type.h"

namespace game {
namespace {

TEST(RaceStartSequenceTest, FuelIsOfferedOnlyWhenTheTankHoldsLessThanTheRaceCosts) {
    RegisterViewPaths();
    Contexts contexts;
    contexts.meta->isFuelWhole(true);
    contexts.meta->fuelWholeEntity()->AddInteger(5);
    MapEntity& sequence = contexts.map->SetStartSequence(nullptr);
    sequence.AddOrder(3);
    RaceData race;
    race.gameMode = GameMode::Default;
    race.fuelCost = 5;
    RaceStartSequenceElementPopupFuelRefill step(contexts);

    step.Run(race);
    EXPECT_EQ(sequence.order().value, 4) << "a tank that holds just the cost is enough";
    EXPECT_EQ(contexts.ui->entityCount(), 0u);

    race.fuelCost = 6;
    step.Run(race);
    EXPECT_EQ(sequence.order().value, 4) << "the offer decides when the start goes on";
    const auto offers = ContextsExtensions::GetEntitiesWithPopup(*contexts.ui, PopupType::Fuel);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers.front()->asset().name, "GUI/Popups/Fuel/GUI_Popups_Fuel");
    EXPECT_TRUE(offers.front()->isBlur());
    EXPECT_TRUE(offers.front()->isPoolView());

    // The cost is still 6 and the tank still 5, so only the mode can let the step pass. The order
    // carries over between runs: 3, 4, 4, 5.
    race.gameMode = GameMode::Online;
    step.Run(race);
    EXPECT_EQ(sequence.order().value, 5) << "an online race costs no fuel";
}

}  // namespace
}  // namespace game
