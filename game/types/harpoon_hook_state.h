#pragma once

namespace game {

// The flight state of a harpoon hook.
enum class HarpoonHookState : int {
    None = 0,
    FreeFlight = 1,
    EmptyReel = 2,
    Overtake = 3,
};

}  // namespace game
