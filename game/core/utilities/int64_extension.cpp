#include "game/core/utilities/int64_extension.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

const std::array<std::string_view, 30> Int64Extension::Suffixes = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};

std::int64_t Int64Extension::Clamp(std::int64_t number, std::int64_t min, std::int64_t max) {
    if (number < min) return min;
    if (number > max) return max;
    return number;
}

std::string Int64Extension::ToAbbreviatedString(std::int64_t number, int startDigits) {
    int power = 0;
    std::int64_t q = number;
    if (number >= 1000) {
        std::int64_t d = number;
        while (true) {
            q = d / 1000;
            ++power;
            if (d <= 999'999) break;
            d = q;
        }
    }
    // Below a thousand, negatives included, there is nothing to abbreviate; going through a float would only lose
    // the digits of a large negative amount.
    if (power == 0) return fmt::format("{}", number);
    const int digits = static_cast<int>(fmt::formatted_size("{}", q));
    if (digits + 3 * power < std::max(startDigits, 4)) return fmt::format("{}", number);

    // A thousandth off keeps a value at half a tenth from being rounded up: 1 950 000 reads 1.9M, not 2M.
    const float scale = std::pow(1000.0f, static_cast<float>(power));
    const float x = static_cast<float>(number) / scale - 0.001f;
    std::string text = fmt::format("{:.1f}", x);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text + std::string(Suffixes[static_cast<std::size_t>(power)]);
}

}  // namespace game
