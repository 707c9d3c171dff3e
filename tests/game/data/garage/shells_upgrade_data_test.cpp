/*
 * Small tables and slots built in memory pin down the upgrade arithmetic and the levels given to
 * placed cards; no prefs or content files are involved.
 */
#include "game/data/garage/shells_upgrade_data.h"

#include <gtest/gtest.h>

#include "game/data/garage/slot_abilities.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {
namespace {

TEST(ShellsUpgradeDataTest, PricesAndDustingFollowTheTable) {
    ShellsUpgradeData data;
    // Three prices lead from level 1 to level 4, so a shell of level n pays entry n - 1 and level
    // 4 has no price.
    data.upgradeValues[RarityType::Rare] = {10, 20, 30};
    data.levelSum = 2;
    data.dustingRatio = 0.5f;
    EXPECT_EQ(data.GetDustingGears(1, RarityType::Rare), 15);
    // The sum stops at the end of the table: (10 + 20 + 30) * 0.5 = 30.
    EXPECT_EQ(data.GetDustingGears(3, RarityType::Rare), 30);
    EXPECT_EQ(data.GetDustingGears(4, RarityType::Rare), 30);
    data.dustingRatio = 0;
    // A result of zero is raised to one gear.
    EXPECT_EQ(data.GetDustingGears(1, RarityType::Rare), 1);

    const Shell shell{"s", CarType::Taxi, RarityType::Rare, 2, {}};
    EXPECT_TRUE(data.CanUpgrade(shell, 20));
    EXPECT_FALSE(data.CanUpgrade(shell, 19));
    EXPECT_FALSE(data.CanUpgrade(Shell{"s", CarType::Taxi, RarityType::Rare, 4, {}}, 1000000));  // at the top
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(SlotAbilitiesTest, LevelsFollowThePlacedCards) {
    Slot slot;
    slot.abilities = {CardType::Turbo, CardType::None, CardType::Mine, CardType::Turbo};
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Turbo), 0);  // none until a race is set up
    int asked = 0;
    // The answer for Turbo grows with each question, 10 and then 20, so the stored level reveals
    // which answer was kept.
    SlotAbilities::SetAbilitiesLevel(slot, [&](CardType card) { return card == CardType::Turbo ? ++asked * 10 : 3; });
    EXPECT_EQ(asked, 2);  // a repeated card is asked again and keeps the last answer
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Turbo), 20);
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Mine), 3);
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Emp), 0);
    std::vector<CardType> order;
    SlotAbilities::EnumerateAbilities(slot, [&](CardType card, int) { order.push_back(card); });
    // Neither the empty place nor the second Turbo reaches the callback.
    EXPECT_EQ(order, (std::vector<CardType>{CardType::Turbo, CardType::Mine}));
}

}  // namespace
}  // namespace game
