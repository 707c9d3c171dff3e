#pragma once

#include "engine/math/math.h"

namespace engine::ui {

class RectTransform;
class UiSystem;

// The sizes a node asks of the layout group it is in, in canvas units per axis: the least it needs, what it would
// like, and its share of any space left over.
struct LayoutSizes {
    Vec2 min{0, 0};
    Vec2 preferred{0, 0};
    Vec2 flexible{0, 0};
};

// A script with a say in its node's layout sizes: texts and images by their content, layout groups by their
// children, layout elements by what was set on them.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // Raises `sizes` to this script's wishes; the node's rectangle is its last one.
    virtual void AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const = 0;
};

// A script that places its node's children (a layout group) once its own rectangle is known.
class LayoutArranger {
public:
    virtual ~LayoutArranger() = default;
    virtual void ArrangeChildren(RectTransform& rect, UiSystem& ui) = 0;
};

// A script that sets its own node's size before its children are placed (a content size fitter).
class LayoutSelfController {
public:
    virtual ~LayoutSelfController() = default;
    // Returns true when it changed the size delta.
    virtual bool FitSelf(RectTransform& rect, UiSystem& ui) = 0;
};

}  // namespace engine::ui
