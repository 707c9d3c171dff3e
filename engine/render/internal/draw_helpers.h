#pragma once

// Small pieces the drawing sources share.

#include "engine/math/math.h"
#include "engine/render/draw_list.h"

namespace engine::draw {

inline Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An image, or plain vertex colours when there is none.
inline TextureRef TextureOf(ImageId image) { return image == kNoImage ? TextureRef{} : TextureRef::Image(image); }

}  // namespace engine::draw
