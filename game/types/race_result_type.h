#pragma once

namespace game {

// The outcome of a race for the player: a finishing place, every bot destroyed, or the player destroyed.
enum class RaceResultType : int {
    FirstPlace = 1,
    SecondPlace = 2,
    ThirdPlace = 3,
    FourthPlace = 4,
    AllBotsDestroyed = 5,
    PlayerDestroyed = 6,
};

}  // namespace game
