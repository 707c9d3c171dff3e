#pragma once

#include "engine/math/math.h"

namespace engine {

// How a canvas laid out in reference units fills the window: it keeps the reference width (match 0), the reference
// height (match 1) or a blend between them, so the interface is right from 4:3 to 21:9 and while the window is resized.
struct CanvasScaler {
    Vec2 referenceResolution{1920, 1080};
    float match = 0;

    // Window pixels per reference unit.
    float Scale(Vec2 windowPixels) const;
    // The canvas size in reference units for that window.
    Vec2 CanvasSize(Vec2 windowPixels) const;
};

}  // namespace engine
