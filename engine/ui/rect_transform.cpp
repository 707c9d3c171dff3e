/*
 * Turns anchors, pivot, size delta and anchored position into a size and a local position for the
 * node. Place does this during layout and remembers in placed_ what it wrote, so that a later move
 * by other code can be told apart and kept. The rectangle getters answer from the last layout, and
 * the canvas ones also need the matrix given to SetCanvasMatrix.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Name("RectTransform").Base<Script>();
    type.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform::RectTransform(UiSystem& ui) : ui_(&ui) {}

void RectTransform::OnEnabled() {
    if (UiSystem* ui = ui_.get()) ui->Add(*this);
}

void RectTransform::OnDisabled() {
    if (UiSystem* ui = ui_.get()) ui->Remove(*this);
}

// The pool moved the node out of sight while it was parked, which is no move of its owner's: taken out again, it keeps
// the anchored position it had.
void RectTransform::OnTakenFromPool() { placed_ = Vec2(node().localPosition()); }

// A local position that differs from placed_ means other code moved the node, so the offset is
// worked out from where it is now. Before the first placement the stored value stands.
Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = node().localPosition();
    if (placed_ && Vec2(local) != *placed_) return Vec2(local) - reference_;
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    anchoredPosition_ = value;
    const Vec3 local = node().localPosition();
    node().SetLocalPosition({reference_ + value, local.z});
    placed_ = reference_ + value;
}

Vec2 RectTransform::sizeDelta() const {
    if (sizeDelta_) return *sizeDelta_;
    constexpr float kPointSize = 100;
    return {anchorMin_.x == anchorMax_.x ? kPointSize : 0, anchorMin_.y == anchorMax_.y ? kPointSize : 0};
}

Rect RectTransform::rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

void RectTransform::Place(Rect parent) {
    // Something else moved the node since the last layout: that is its new anchored position.
    anchoredPosition_ = anchoredPosition();
    const Vec2 parentSize{parent.width, parent.height};
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 400 *
    // 0.5 + 20 = 220.
    size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta();
    const Vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    reference_ = parent.min() + parentSize * anchorAtPivot;
    const Vec2 at = reference_ + anchoredPosition_;
    const Vec3 local = node().localPosition();
    if (Vec2(local) != at) node().SetLocalPosition({at, local.z});
    placed_ = at;
}

// The root has no anchored placement; clearing placed_ makes anchoredPosition return the stored
// value whatever the node's local position.
void RectTransform::PlaceAsRoot(Vec2 canvasSize) {
    size_ = canvasSize;
    placed_.reset();
}

void RectTransform::CanvasCorners(Vec2 (&corners)[4]) const {
    const Rect r = rect();
    const Vec2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) corners[i] = Vec2(toCanvas_ * glm::vec4(local[i], 0, 1));
}

Rect RectTransform::canvasRect() const {
    Vec2 corners[4];
    CanvasCorners(corners);
    // A turned node's corners can come in any order, so the box takes the extremes of all four.
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

const RectTransform* RectOf(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        if (auto* rect = at->GetScript<RectTransform>()) return rect;
    }
    return nullptr;
}

bool RectTransform::ShrinkToCover(float width) {
    // Taking the size delta off leaves the span of the anchors, provided size_ was laid out with
    // the current delta. For a room 300 wide and a width of 400, the scale is 0.75 and the delta
    // 100: laid out 400 wide, drawn 300.
    const Vec2 room = size_ - sizeDelta();
    const float scale = room.x > 0 && width > room.x ? room.x / width : 1.0f;
    node().SetLocalScale({scale, scale, 1});
    const Vec2 delta = room / scale - room;
    if (delta == sizeDelta()) return false;
    SetSizeDelta(delta);
    return true;
}

}  // namespace engine::ui
