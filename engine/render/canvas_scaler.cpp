#include "engine/render/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::Scale(Vec2 window) const {
    if (window.x <= 0 || window.y <= 0) return 1;
    // Blending in log space keeps the scale symmetric: half way between doubling and halving is no change.
    const float byWidth = std::log2(window.x / referenceResolution.x);
    const float byHeight = std::log2(window.y / referenceResolution.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

Vec2 CanvasScaler::CanvasSize(Vec2 window) const { return window / Scale(window); }

}  // namespace engine
