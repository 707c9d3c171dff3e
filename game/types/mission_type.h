#pragma once

namespace game {

// The kinds of daily missions.
enum class MissionType : int {
    None = 0,
    OpenChest = 1,
    AbilityClassUse = 2,
    EnemyDestroy = 3,
    FirstPlace = 4,
    EnemyClassDestroy = 5,
    AbilityMoreEnergyUse = 6,
    AbilityLessEnergyUse = 7,
    GameModePlay = 9,
    StayingAlive = 10,
};

}  // namespace game
