/*
 * Converts colours between bytes, floats, packed integers and hex text, and measures them by hue,
 * saturation and brightness. The byte versions of the three measures scale their channels to 0..1
 * and hand over to the float versions, so those formulas exist once. Hex text goes the other way:
 * the float version rounds to bytes and lets the byte version write it. Nothing here keeps state;
 * the random colours advance the generator passed in.
 */
#include "modules/framework/utilities/color_extensions.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/random.h"
#include "modules/framework/utilities/value_extensions.h"

namespace modules::general {

namespace {

engine::Color Normalised(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// With 0.5 the scaled value is 127.5; 127 is odd, so the tie goes up to 128. The clamp keeps the
// final cast within a byte.
std::uint8_t RoundChannel(float value) {
    // Ties go to the even neighbour, whatever rounding mode the process is in.
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    const float floor = std::floor(scaled);
    const float rest = scaled - floor;
    float rounded = rest > 0.5f ? floor + 1 : rest < 0.5f ? floor : (std::fmod(floor, 2.0f) == 0 ? floor : floor + 1);
    return static_cast<std::uint8_t>(rounded);
}

}  // namespace

Color32 Color32Extension::RandomColor(engine::Random& random) {
    // The order of the draws decides which number lands in which channel, so swapping these lines
    // changes the colour that a given generator state yields.
    const auto r = static_cast<std::uint8_t>(random.Range(0, 256));
    const auto g = static_cast<std::uint8_t>(random.Range(0, 256));
    const auto b = static_cast<std::uint8_t>(random.Range(0, 256));
    return {r, g, b, 255};
}

std::uint32_t Color32Extension::ToUInt(Color32 c) {
    // Alpha is widened to unsigned before the shift, since a byte promotes to int and 255 << 24
    // would reach its sign bit. Red 0x12, green 0x34, blue 0x56 and alpha 0xFF pack to 0xFF123456.
    return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
           static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

Color32 Color32Extension::ToColor32(std::uint32_t packed) {
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 24)};
}

float Color32Extension::GetBrightness(Color32 c) { return ColorExtension::GetBrightness(Normalised(c)); }
float Color32Extension::GetSaturation(Color32 c) { return ColorExtension::GetSaturation(Normalised(c)); }
float Color32Extension::GetHue(Color32 c) { return ColorExtension::GetHue(Normalised(c)); }

Color32 Color32Extension::Shift(Color32 c, std::uint8_t shift) {
    // The sum is taken as int, so 200 + 100 stops at 255 instead of wrapping to 44.
    auto add = [shift](std::uint8_t channel) { return static_cast<std::uint8_t>(std::min(255, channel + shift)); };
    return {add(c.r), add(c.g), add(c.b), c.a};
}

std::string Color32Extension::ToHex(Color32 c) { return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a); }

engine::Color ColorExtension::RandomColor(engine::Random& random) {
    const float r = random.Value();
    const float g = random.Value();
    const float b = random.Value();
    return {r, g, b, 1};
}

float ColorExtension::GetBrightness(engine::Color c) {
    return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2;
}

float ColorExtension::GetSaturation(engine::Color c) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    // Leaves before the division: black would give 0 / 0 below, and so would white.
    if (NumericExtension::Approximately(mn, mx)) return 0;
    // The divisor is the widest spread possible at this brightness. For 1, 0.5, 0.5 the brightness
    // is 0.75, so the result is 0.5 / (2 - 1.5) = 1.
    return (mx + mn) / 2 <= 0.5f ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
}

float ColorExtension::GetHue(engine::Color c) {
    if (NumericExtension::Approximately(c.r, c.g) && NumericExtension::Approximately(c.g, c.b)) return 0;
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    float h = 0;
    // The largest channel picks the base: red 0, green 2, blue 4, in steps of 60 degrees. The
    // other two channels move the hue up to one step either way.
    if (NumericExtension::Approximately(mx, c.r))
        h = (c.g - c.b) / d;
    else if (NumericExtension::Approximately(mx, c.g))
        h = (c.b - c.r) / d + 2;
    else if (NumericExtension::Approximately(mx, c.b))
        h = (c.r - c.g) / d + 4;
    h *= 60;
    // Only the red case can go below zero: 1, 0, 0.5 gives -0.5, so -30, which becomes 330.
    return h < 0 ? h + 360 : h;
}

engine::Color ColorExtension::Shift(engine::Color c, float shift) {
    // A negative shift darkens. Alpha bypasses the clamp and is returned as it came.
    auto add = [shift](float channel) { return std::clamp(channel + shift, 0.0f, 1.0f); };
    return {add(c.r), add(c.g), add(c.b), c.a};
}

std::string ColorExtension::ToHex(engine::Color c) {
    return Color32Extension::ToHex({RoundChannel(c.r), RoundChannel(c.g), RoundChannel(c.b), RoundChannel(c.a)});
}

}  // namespace modules::general
