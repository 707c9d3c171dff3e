/*
 * Moves a content rectangle behind a view by drag, wheel, glide or spring, and reports its
 * position as a share of the hidden length. Every move ends in SetContentPosition, which holds
 * locked axes still and emits valueChanged. Offset measures how far a move overshoots, and the
 * drag, wheel and late update code apply its answer according to the movement type. While a drag
 * lasts, OnLateUpdate gathers velocity_; once it ends, the same method spends it as a glide.
 * Nothing glides or springs until the first layout has been signalled.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/base/game_time.h"
#include "engine/math/smooth_damp.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// How far content dragged `overStretch` past its edge is shown to go: less and less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    // Avoids dividing by an empty view. Otherwise the result keeps the sign of the pull and nears
    // viewSize without reaching it: in a view of 100, a pull of 100 shows about 35 and a pull of
    // 200 about 52.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

constexpr float kUnitsPerWheelStep = 60;

}  // namespace

void Describe(TypeBuilder<MovementType>& type) {
    type.Name("MovementType")
        .Value("Unrestricted", MovementType::Unrestricted)
        .Value("Elastic", MovementType::Elastic)
        .Value("Clamped", MovementType::Clamped);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    type.Name("ScrollRect").Base<Script>();
    type.Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movement_)
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = viewport_.get()) return set;
    return node().GetScript<RectTransform>();
}

// Only the content's position is added to its rectangle, not its rotation or scale: a left edge at
// -50 in its own space, with the node at x 30, comes out at -20.
Rect ScrollRect::contentBounds() const {
    RectTransform* content = content_.get();
    if (!content) return {};
    const Rect own = content->rect();
    const Vec3 at = content->node().localPosition();
    return {own.x + at.x, own.y + at.y, own.width, own.height};
}

Rect ScrollRect::viewBounds() const {
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view || !content) return {};
    Node* parent = content->node().parent();
    // The view's own space is then already the space that contentBounds uses, so no conversion is
    // needed.
    if (parent == &view->node()) return view->rect();
    // Another node between them: carry the view's corners into the content's parent.
    const RectTransform* parentRect = parent ? RectOf(*parent) : nullptr;
    const glm::mat4 fromCanvas = parentRect ? glm::inverse(parentRect->toCanvas()) : glm::mat4(1);
    Vec2 corners[4];
    view->CanvasCorners(corners);
    // Starts inside out so that the first corner sets both ends. The result is the upright box
    // around the four corners, which is larger than the view itself if the view is turned relative
    // to the content's parent.
    Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (const Vec2& corner : corners) {
        const Vec2 local(fromCanvas * glm::vec4(corner, 0, 1));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 ScrollRect::contentPosition() const {
    RectTransform* content = content_.get();
    return content ? Vec2(content->node().localPosition()) : Vec2{0, 0};
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = content_.get();
    if (!content) return;
    const Vec3 at = content->node().localPosition();
    // A locked axis keeps its present coordinate whatever the caller asked for, so callers need
    // not check the axes themselves.
    if (!horizontal_) position.x = at.x;
    if (!vertical_) position.y = at.y;
    if (Vec2(at) == position) return;
    content->node().SetLocalPosition({position, at.z});
    const Vec2 normalized = normalizedPosition();
    // Compares the share, not the raw position, so content that fits in the view can move without
    // a report. lastReported_ is stored before the signal goes out, so a listener that moves the
    // content again compares against the current share.
    if (normalized != lastReported_) {
        lastReported_ = normalized;
        valueChanged_.Emit(normalized);
    }
}

// The result is what to add to the moved content. With a view of 0 to 100 and content of 0 to 300,
// a delta of 20 leaves a gap at the low end and gives -20. Axes that are locked, and unrestricted
// movement, give 0.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movement_ == MovementType::Unrestricted || !content_) return offset;
    const Rect view = viewBounds();
    const Rect content = contentBounds();
    const Vec2 viewMin = view.min(), viewMax = view.max();
    const Vec2 pivot = content_->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Moves(axis)) continue;
        float low = content.min()[axis] + delta[axis], high = content.max()[axis] + delta[axis];
        // Content smaller than the view keeps to its pivot's side.
        const float excess = (viewMax[axis] - viewMin[axis]) - (high - low);
        // Widens the small content to the size of the view, so the edge tests below hold it in one
        // place. Content of 0 to 40 in a view of 0 to 100 with pivot 1 is treated as -60 to 40,
        // and the offset of 60 puts it at 60 to 100.
        if (excess > 0) {
            low -= excess * pivot[axis];
            high += excess * (1 - pivot[axis]);
        }
        if (high < viewMax[axis])
            offset[axis] = viewMax[axis] - high;
        else if (low > viewMin[axis])
            offset[axis] = viewMin[axis] - low;
    }
    return offset;
}

// With a view of 0 to 100 and content of -50 to 250, 200 units are hidden and the share is 50 /
// 200 = 0.25. The result is not clamped, so content stretched past an edge reads below 0 or above
// 1.
Vec2 ScrollRect::normalizedPosition() const {
    const Rect view = viewBounds();
    const Rect content = contentBounds();
    Vec2 result{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.max()[axis] - content.min()[axis] - (view.max()[axis] - view.min()[axis]);
        // With nothing hidden there is no length to divide by, so the answer is just one end or
        // the other.
        if (hidden <= 0.001f) {
            result[axis] = view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        result[axis] = (view.min()[axis] - content.min()[axis]) / hidden;
    }
    return result;
}

// The axes are set one after the other, so listeners can hear two changes, the first with only the
// horizontal part done.
void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    const Rect view = viewBounds(), content = contentBounds();
    const float hidden = content.width - view.width;
    // The reverse of normalizedPosition: with 200 units hidden and the view starting at 0, a value
    // of 0.25 puts the content's left edge at -50. The value is not clamped, and velocity_ is left
    // as it is.
    const float wantedMin = view.x - value * hidden;
    SetContentPosition(contentPosition() + Vec2{wantedMin - content.x, 0});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const Rect view = viewBounds(), content = contentBounds();
    const float hidden = content.height - view.height;
    const float wantedMin = view.y - value * hidden;
    SetContentPosition(contentPosition() + Vec2{0, wantedMin - content.y});
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    dragging_ = true;
    velocity_ = {0, 0};
    pointerStart_ = event.canvasPosition;
    contentStart_ = contentPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !content_) return;
    // Measured from where the drag began, not from the last event, so edge corrections do not add
    // up and the content follows the same path back when the pointer returns.
    Vec2 position = contentStart_ + (event.canvasPosition - pointerStart_);
    const Vec2 offset = Offset(position - contentPosition());
    if (movement_ == MovementType::Clamped) {
        position += offset;
    } else if (movement_ == MovementType::Elastic) {
        const Rect view = viewBounds();
        // First brings the content back to its edge, then lets it past again by the damped amount.
        // The offset points inward, opposite to the pull, which is why RubberDelta is subtracted.
        position += offset;
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& event) {
    Vec2 delta{event.scroll.x, -event.scroll.y};
    // A list that scrolls one way takes the wheel for that way.
    if (vertical_ && !horizontal_ && delta.y == 0) delta.y = -delta.x;
    if (horizontal_ && !vertical_ && delta.x == 0) delta.x = delta.y;
    Vec2 position = contentPosition() + delta * kUnitsPerWheelStep * scrollSensitivity_;
    // Only clamped content is stopped here; elastic content may be wheeled past its edge, and
    // OnLateUpdate springs it back.
    if (movement_ == MovementType::Clamped) position += Offset(position - contentPosition());
    SetContentPosition(position);
}

void ScrollRect::OnEnabled() {
    if (laidOut_) return;
    layoutWatch_ = ui_.laidOut().Connect([this] {
        laidOut_ = true;
        // Seeds the position that velocity is measured from, so that the move made by the layout
        // itself does not count as speed.
        previousPosition_ = contentPosition();
        layoutWatch_.Disconnect();
    });
}

void ScrollRect::OnDisabled() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::OnLateUpdate() {
    if (!content_ || !laidOut_) return;
    const float dt = time().unscaledDeltaTime;
    // The drag speed below is divided by dt.
    if (dt <= 0) return;
    const Vec2 current = contentPosition();
    const Vec2 offset = Offset({0, 0});
    if (!dragging_ && (offset != Vec2{0, 0} || velocity_ != Vec2{0, 0})) {
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled alone, so one can spring back while the other still glides. The
            // spring runs with inertia off too, and starts from the speed the glide had when it
            // crossed the edge.
            if (movement_ == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(current[axis], current[axis] + offset[axis], speed, elasticity_, kUnlimitedSpeed, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowing independent of the frame rate: at
                // 0.135, about 37% of the speed is left after half a second and 13.5% after a
                // whole one. Below 1 unit a second it is set to zero so that the glide ends.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movement_ == MovementType::Clamped) {
            const Vec2 clamp = Offset(position - current);
            position += clamp;
            for (int axis = 0; axis < 2; ++axis) {
                // The edge uses up the speed on this axis; otherwise the glide would keep pushing
                // against it.
                if (clamp[axis] != 0) velocity_[axis] = 0;
            }
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
        const Vec2 moved = (contentPosition() - previousPosition_) / dt;
        // Blends the speed over several frames, so one uneven frame does not decide the glide: at
        // 60 frames a second each new sample counts for a sixth, and from a dt of 0.1 up it
        // replaces the old speed.
        velocity_ = glm::mix(velocity_, moved, std::min(1.0f, dt * 10));
    }
    previousPosition_ = contentPosition();
}

}  // namespace engine::ui
