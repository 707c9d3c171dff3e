/*
 * Shapes linear progress into eased progress, and turns eases into names and back. EaseValue
 * clamps the progress and picks a formula in one switch; the bounce, elastic and flash families go
 * through helpers, the rest is worked out in place. An Out ease is its In ease mirrored, 1 - in(1
 * - t), and an InOut ease plays the In shape at double speed and half height, then the Out shape.
 * Nothing here keeps state, so the same arguments give the same result.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1. As n is d squared, the first reaches 1 at t = 1/d; the second is
// centred on 1.5/d and starts at 0.25 + 0.75 = 1. The comma expressions shift t first and then use
// the shifted value.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    // The ends are returned exactly, because the formula would leave a small remainder at 0, where
    // the wave is still about a thousandth of its size.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    if (period == 0) period = 0.3f;
    float shift;
    // A wave lower than 1 could not reach the end value, and asin(1 / amplitude) would have no
    // result, so 1 is the least amplitude. Its shift, period / 4, is what the other branch gives
    // for 1.
    if (amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        // Shifts the wave so that at t = 1 the sine is -1 / amplitude and the result is exactly 1.
        shift = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    t -= 1;
    return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - shift) * (2 * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) { return 1 - InElastic(1 - t, amplitude, period); }

// A flash goes back and forth between the ends `count` times; a positive decay makes later flashes smaller, a
// negative one larger. Ends at 1 after an odd count and at 0 after an even one.
float FlashValue(float t, float count, float decay, float (*shape)(float)) {
    // The count is rounded and at least 1; the default overshoot of 1.70158 makes two flashes.
    const int flashes = std::max(1, static_cast<int>(std::lround(count)));
    const float scaled = t * static_cast<float>(flashes);
    int index = static_cast<int>(std::floor(scaled));
    float within = scaled - static_cast<float>(index);
    // At t = 1 the index is one past the last flash: with a count of 3 it is 3, and is put back to
    // the end of flash 2.
    if (index >= flashes) {
        index = flashes - 1;
        within = 1;
    }
    const bool rising = index % 2 == 0;
    // With a count of 4, a decay of 1 gives the reaches 1, 0.75, 0.5 and 0.25, and a decay of -1
    // gives 1, 1.25, 1.5 and 1.75.
    const float reach = 1 - std::clamp(decay, -1.0f, 1.0f) * static_cast<float>(index) / static_cast<float>(flashes);
    const float s = shape(within);
    // A rising flash climbs from the bottom to the reach; a falling one drops back from the previous top.
    return rising ? s * reach : (1 - s) * reach;
}

float Same(float t) { return t; }
float Quad(float t) { return t * t; }
float OutQuadShape(float t) { return t * (2 - t); }
float InOutQuadShape(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// One entry for each enumerator. The size is written by hand: if it were larger than the list, the
// spare entries would become Unset with an empty name, and an empty name would be found.
constexpr std::array<std::pair<Ease, std::string_view>, 37> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
    {Ease::Custom, "Custom"},
}};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // The circular eases need this range, as a t above 1 or below 0 would put a negative number
    // under their roots.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        // A tween that has a curve reads it in ValueCore::Progress, so its Custom ease does not
        // come here.
        case Ease::Unset:
        case Ease::Custom:
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return InOutQuadShape(t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        // Without the test the ease would start at 2^-10 instead of 0.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InElastic: return InElastic(t, overshoot, period);
        case Ease::OutElastic: return OutElastic(t, overshoot, period);
        case Ease::InOutElastic: {
            // The usual period is filled in here, because InElastic would turn a 0 into its own
            // shorter 0.3.
            const float p = period == 0 ? 0.45f : period;
            return t < 0.5f ? InElastic(2 * t, overshoot, p) / 2 : (1 + OutElastic(2 * t - 1, overshoot, p)) / 2;
        }
        // Dips below 0 before it climbs: with the default overshoot it is about -0.088 at t = 0.5.
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            // Whatever s is, both halves give 0.5 in the middle, so they join without a jump.
            const float s = overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((s + 1) * u - s) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash: return FlashValue(t, overshoot, period, Same);
        case Ease::InFlash: return FlashValue(t, overshoot, period, Quad);
        case Ease::OutFlash: return FlashValue(t, overshoot, period, OutQuadShape);
        case Ease::InOutFlash: return FlashValue(t, overshoot, period, InOutQuadShape);
    }
    // Reached by numbers that have no enumerator, such as 36: they move linearly.
    return t;
}

std::string_view ToString(Ease ease) {
    for (const auto& [value, name] : kNames) {
        if (value == ease) return name;
    }
    // A number without a name reads as "Unset", so it does not survive a trip through its name.
    return "Unset";
}

// The match is exact, case included. An unknown name gives nothing, which differs from "Unset", a
// name in its own right.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [value, name_] : kNames) {
        if (name_ == name) return value;
    }
    return std::nullopt;
}

}  // namespace engine
