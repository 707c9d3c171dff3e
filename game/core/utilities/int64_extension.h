#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// 64-bit amounts as the player reads them: big numbers of coins and points are shortened to a few digits and a
// suffix for their power of a thousand (1.2K, 3M, 4.5aa).
class Int64Extension {
public:
    static const std::array<std::string_view, 30> Suffixes;

    static std::int64_t Clamp(std::int64_t number, std::int64_t min, std::int64_t max);
    // The plain number while it has fewer than max(startDigits, 4) digits, else at most one decimal and the suffix.
    // Negative numbers and those below 1000 are always plain.
    static std::string ToAbbreviatedString(std::int64_t number, int startDigits);
};

}  // namespace game
