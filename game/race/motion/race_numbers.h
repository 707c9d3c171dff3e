#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/time/countdown.h"

namespace game {

// Floats that the race counts as the same: within a millionth of the larger, or both next to nothing.
inline bool Approximately(float a, float b) {
    return std::abs(a - b) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace game
