#pragma once

namespace game {

// The message variants of local notifications.
enum class LocalNotificationDescriptionType : int {
    Daily = 0,
    ChestOpen = 1,
    DailyMissions = 2,
    Boss = 3,
    Pursuit = 4,
    FreeChest = 5,
    FreeGems = 6,
    FreeCoins = 7,
    FuelFull = 8,
};

}  // namespace game
