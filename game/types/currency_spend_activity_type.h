#pragma once

namespace game {

// The activity on which currency was spent, reported with every currency spending.
enum class CurrencySpendActivityType : int {
    None = 0,
    ShopAbilityCards = 1,
    ShopChest = 2,
    ShopCars = 3,
    UpgradeCard = 4,
    UpgradeCar = 5,
    HangarSlot = 6,
    ChestBoostOpenNow = 7,
    Refuel = 8,
    ReplaceCar = 9,
};

}  // namespace game
