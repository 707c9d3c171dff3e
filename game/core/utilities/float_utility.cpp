#include "game/core/utilities/float_utility.h"

#include <bit>
#include <cstdint>

namespace game {

float FloatUtility::GetPreviousFloat(float v) {
    const auto bits = std::bit_cast<std::int32_t>(v);
    if (v > 0) return std::bit_cast<float>(bits - 1);
    if (bits == 0) return -0.0f;
    return std::bit_cast<float>(bits + 1);
}

float FloatUtility::GetNextFloat(float v) {
    const auto bits = std::bit_cast<std::int32_t>(v);
    if (v >= 0) {
        // -0 compares equal to 0, and its successor is the smallest positive float.
        return std::bit_cast<float>((bits & 0x7fffffff) + 1);
    }
    return std::bit_cast<float>(bits - 1);
}

}  // namespace game
