#pragma once

#include <cstdint>
#include <string>

#include "engine/math/math.h"

namespace engine {
class Random;
}

namespace modules::general {

// A colour of four bytes, as packed colours and hex texts carry it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

class Color32Extension {
public:
    // r, g and b drawn in that order; opaque.
    static Color32 RandomColor(engine::Random& random);
    static Color32 Set(Color32, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { return {r, g, b, a}; }
    static Color32 SetR(Color32 c, std::uint8_t r) { return {r, c.g, c.b, c.a}; }
    static Color32 SetG(Color32 c, std::uint8_t g) { return {c.r, g, c.b, c.a}; }
    static Color32 SetB(Color32 c, std::uint8_t b) { return {c.r, c.g, b, c.a}; }
    static Color32 SetA(Color32 c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }
    // 0xAARRGGBB.
    static std::uint32_t ToUInt(Color32 c);
    static std::int32_t ToInt(Color32 c) { return static_cast<std::int32_t>(ToUInt(c)); }
    static Color32 ToColor32(std::uint32_t packed);
    static float GetBrightness(Color32 c);
    static float GetSaturation(Color32 c);
    static float GetHue(Color32 c);
    // Adds to r, g and b, each at most 255.
    static Color32 Shift(Color32 c, std::uint8_t shift);
    // "#RRGGBBAA" in upper-case hex.
    static std::string ToHex(Color32 c);
};

class ColorExtension {
public:
    static engine::Color RandomColor(engine::Random& random);
    static engine::Color Set(engine::Color, float r, float g, float b, float a) { return {r, g, b, a}; }
    static engine::Color SetR(engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
    static engine::Color SetG(engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
    static engine::Color SetB(engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
    static engine::Color SetA(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
    // (max + min) / 2 of r, g and b.
    static float GetBrightness(engine::Color c);
    static float GetSaturation(engine::Color c);
    // In degrees, from 0 up to 360; 0 for a grey.
    static float GetHue(engine::Color c);
    static engine::Color Shift(engine::Color c, float shift);
    // Each channel clamped, times 255 and rounded half to even.
    static std::string ToHex(engine::Color c);
};

}  // namespace modules::general
