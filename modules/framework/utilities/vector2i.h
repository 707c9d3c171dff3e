#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace modules::general {

// A cell or grid position: two 32-bit integers.
struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    static constexpr Vector2i zero() { return {0, 0}; }
    static constexpr Vector2i one() { return {1, 1}; }
    static constexpr Vector2i left() { return {-1, 0}; }
    static constexpr Vector2i right() { return {1, 0}; }
    static constexpr Vector2i up() { return {0, 1}; }
    static constexpr Vector2i down() { return {0, -1}; }

    // The city-block distance.
    static std::int32_t Distance(Vector2i a, Vector2i b);
    engine::Vec3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }
    // The two numbers separated by two spaces; FromString reads it back.
    std::string ToString() const;
    // (0, 0) unless the text holds exactly two space-separated parts; a part that is no integer gives 0.
    static Vector2i FromString(std::string_view text);
    std::size_t GetHashCode() const { return static_cast<std::size_t>(static_cast<std::uint32_t>(x ^ y)); }

    friend constexpr bool operator==(Vector2i, Vector2i) = default;
    friend constexpr Vector2i operator+(Vector2i a, Vector2i b) { return {a.x + b.x, a.y + b.y}; }
};

}  // namespace modules::general
