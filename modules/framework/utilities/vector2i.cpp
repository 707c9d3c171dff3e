/*
 * Measures, prints and parses integer grid positions; FromString splits the text at spaces and
 * converts each part with ParseOrZero.
 */
#include "modules/framework/utilities/vector2i.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace modules::general {

namespace {

// The whole part must be a number that fits 32 bits; "12a" gives 0, not 12.
std::int32_t ParseOrZero(std::string_view part) {
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

}  // namespace

// From (1, 2) to (4, -2) this is 3 + 4 = 7.
std::int32_t Vector2i::Distance(Vector2i a, Vector2i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

std::string Vector2i::ToString() const { return std::to_string(x) + "  " + std::to_string(y); }

Vector2i Vector2i::FromString(std::string_view text) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const auto space = text.find(' ');
        // Empty parts are skipped, so the double space written by ToString still yields two parts.
        if (const auto part = text.substr(0, space); !part.empty()) parts.push_back(part);
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
    if (parts.size() != 2) return zero();
    return {ParseOrZero(parts[0]), ParseOrZero(parts[1])};
}

}  // namespace modules::general
