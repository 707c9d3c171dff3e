#pragma once

namespace game {

// The kinds of local notifications the planner schedules.
enum class LocalNotificationType : int {
    Daily = 0,
    Chest = 1,
    Shop = 2,
    DailyMissions = 3,
    Fuel = 4,
};

}  // namespace game
