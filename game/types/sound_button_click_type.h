#pragma once

namespace game {

// The click sound of a button.
enum class SoundButtonClickType : int {
    Default = 1,
    Back = 2,
    Ability = 3,
    Chest = 4,
    Shell = 5,
    CardUpgrade = 6,
    League = 7,
    Buy = 8,
    CardDestroy = 10,
    DustShellsOn = 11,
    DustShellsOff = 12,
    Tab = 13,
    DailyMissionCompleted = 14,
    PrizeChest = 15,
    BuySlot = 16,
};

}  // namespace game
