#pragma once

#include <optional>

#include <glm/mat4x4.hpp>

#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UiSystem;

// The rectangle of an interface node: where it sits in its parent's rectangle and how it grows with it. Its anchors
// are fractions of the parent's rectangle; when they meet, the node keeps its size and sits at the anchor, offset by
// its anchored position; when they spread, it stretches with the parent and its size delta adds to that span. The
// pivot is the point of the node's own rectangle (fractions from its lower-left) that its position places and that
// it turns and scales about. Layout runs once a frame; code that reads a size right after changing something asks
// the interface for a rebuild.
class RectTransform final : public Script {
public:
    explicit RectTransform(UiSystem& ui);
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 value) { anchorMin_ = value; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 value) { anchorMax_ = value; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 value) { pivot_ = value; }
    // The pivot's offset from the anchors' reference point, in canvas units. Moving the node itself moves it too.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    // What is added to the anchors' span. Left unset, it is 100 along an axis whose anchors meet and 0 along one
    // whose anchors spread, so that a stretched node written without one fills its anchors exactly.
    Vec2 sizeDelta() const;
    void SetSizeDelta(Vec2 value) { sizeDelta_ = value; }
    // A size for a node whose anchors meet (its size delta), or the part of it that adds to a stretch.
    void SetSize(Vec2 size) { sizeDelta_ = size; }

    // The node's rectangle in its own units, around its pivot, as of the last layout.
    Rect rect() const;
    Vec2 size() const { return size_; }
    // Lays the node out at least `width` wide: where its anchors give less room, it takes a rectangle that wide (its
    // height to match) scaled down about its pivot to cover the same room. Returns true when the size delta changed.
    bool ShrinkToCover(float width);

    // The node's own units into canvas units (from the canvas's lower-left corner, y up), as of the last layout.
    const glm::mat4& toCanvas() const { return toCanvas_; }
    // The rectangle's corners in canvas units, lower-left first, counter-clockwise.
    void CanvasCorners(Vec2 (&corners)[4]) const;
    // The box around those corners.
    Rect canvasRect() const;

    static void Describe(TypeBuilder<RectTransform>& type);

    // The layout's side: places the node in a parent rectangle of that size (its own units around its pivot).
    void Place(Rect parent);
    // Takes the node as the whole canvas.
    void PlaceAsRoot(Vec2 canvasSize);
    void SetCanvasMatrix(const glm::mat4& matrix) { toCanvas_ = matrix; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTakenFromPool() override;

private:
    // The interface may end before the scene does, at shutdown.
    Handle<UiSystem> ui_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    std::optional<Vec2> sizeDelta_;

    Vec2 size_{100, 100};
    Vec2 reference_{0, 0};
    // The local position this wrote last, to tell when something else (a tween) moved the node.
    std::optional<Vec2> placed_;
    glm::mat4 toCanvas_{1};
};

// The rectangle of a node: its RectTransform's, or, for a node without one, its parent's whole rectangle.
const RectTransform* RectOf(const Node& node);

}  // namespace engine::ui
