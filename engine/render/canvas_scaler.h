#pragma once

#include "engine/math/math.h"

namespace engine {

// How a canvas laid out in reference units fills the window: it keeps the reference width (match 0), the reference
// height (match 1) or a blend between them, so the interface is right from 4:3 to 21:9 and while the window is resized.
struct CanvasScaler {
    Vec2 referenceResolution{1920, 1080};
    float match = 0;
    // Reference units that one world unit spans on the canvas. Sprites are drawn at their native size this many
    // reference units to the unit, so art made in world units (a skeletal animation) shown on the interface is scaled
    // up by it to keep the size it was drawn at.
    float referencePixelsPerUnit = 100;

    // Window pixels per reference unit.
    float Scale(Vec2 windowPixels) const;
    // The canvas size in reference units for that window.
    Vec2 CanvasSize(Vec2 windowPixels) const;
};

}  // namespace engine
