#pragma once

namespace game {

// The start animation a car plays when a race begins.
enum class StartType : int {
    None = 0,
    SlipWheels = 1,
    WorkEngine = 2,
    ExhaustPipeShot = 3,
};

}  // namespace game
