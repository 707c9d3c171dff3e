#pragma once

namespace game {

// The animation state of a chest view.
enum class ChestStateType : int {
    Idle = 1,
    Appear = 2,
    Jump = 3,
    Open = 4,
    Tap = 5,
};

}  // namespace game
