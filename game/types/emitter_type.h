#pragma once

namespace game {

// The mount point on a car from which an ability is launched.
enum class EmitterType : int {
    Gun = 0,
    Turbine = 1,
    Generator = 2,
};

}  // namespace game
