#pragma once

namespace game {

// The ways of winning a race that a race-win trophy counts, as bits that combine.
enum class RaceWinModeFlags : int {
    None = 0,
    FinishPassed = 1,
    EnemiesDestroyed = 2,
};

}  // namespace game
