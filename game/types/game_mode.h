#pragma once

namespace game {

// The modes of a race.
enum class GameMode : int {
    None = 0,
    Online = 1,
    Pursuit = 2,
    Boss = 3,
    Duel = 4,
    Default = 5,
};

}  // namespace game
