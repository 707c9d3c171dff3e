/*
 * Blends a colour between the two keys nearest a time, found in one pass over keys in any order.
 */
#include "engine/render/color_gradient.h"

#include <algorithm>

#include "engine/types/type_builder.h"

namespace engine {

void ColorGradient::Key::Describe(TypeBuilder<Key>& type) {
    type.Name("ColorGradient.Key");
    type.Field("time", &Key::time).Field("color", &Key::color);
}

void ColorGradient::Describe(TypeBuilder<ColorGradient>& type) {
    type.Name("ColorGradient");
    type.Field("keys", &ColorGradient::keys);
}

Color ColorGradient::Evaluate(float time) const {
    // With no keys the colour is white, as in a new gradient.
    if (keys.empty()) return {1, 1, 1, 1};
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        if (key.time <= time && (!before || key.time >= before->time)) before = &key;
        if (key.time >= time && (!after || key.time < after->time)) after = &key;
    }
    if (!before) return after->color;
    // A key exactly at the time is both neighbours; returning here avoids dividing by zero.
    if (!after || after->time <= before->time) return before->color;
    // Keys at 0.2 and 0.6 give 0.25 at time 0.3.
    const float t = (time - before->time) / (after->time - before->time);
    const Color& a = before->color;
    const Color& b = after->color;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
