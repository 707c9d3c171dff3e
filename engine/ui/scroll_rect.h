#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/ui/item_source.h"
#include "engine/ui/pointer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class RectTransform;
class UiSystem;

enum class MovementType { Unrestricted, Elastic, Clamped };
void Describe(TypeBuilder<MovementType>& type);

// A view onto content larger than itself, moved by dragging or by the wheel: lists of cards, trophies, shop items.
// The content stops at its edges (clamped), stretches past them and springs back (elastic), or goes anywhere
// (unrestricted); let go while moving, it glides on and slows down. Its position reads 0 to 1 on each axis: 0 shows
// the left or bottom end of the content, 1 the right or top end.
class ScrollRect final : public Script, public PointerHandler, public ItemSource {
public:
    explicit ScrollRect(UiSystem& ui) : ui_(ui) {}

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = Handle<RectTransform>(content); }
    // The rectangle that shows the content: its own unless one is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = Handle<RectTransform>(viewport); }
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }
    // Seconds, roughly, that the content takes to spring back.
    float elasticity() const { return elasticity_; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The share of its speed that gliding content keeps after a second.
    float decelerationRate() const { return decelerationRate_; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    // Stops it gliding.
    void StopMovement() { velocity_ = {0, 0}; }

    // The content moved; with its normalised position.
    Signal<Vec2>& valueChanged() { return valueChanged_; }

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag | kScroll; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    std::string_view itemKind() const override { return "scroll"; }

    static void Describe(TypeBuilder<ScrollRect>& type);

    // The view's and the content's rectangles in the space of the content's parent.
    Rect viewBounds() const;
    Rect contentBounds() const;

protected:
    void OnEnabled() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    Vec2 contentPosition() const;
    void SetContentPosition(Vec2 position);
    // How far the content must move, after moving by `delta`, to cover the view as far as it can.
    Vec2 Offset(Vec2 delta) const;
    bool Moves(int axis) const { return axis == 0 ? horizontal_ : vertical_; }

    UiSystem& ui_;
    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;

    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 dragged_{0, 0};  // the touch's travel since the drag began, in canvas units
    Vec2 velocity_{0, 0};
    Vec2 previousPosition_{0, 0};
    Vec2 lastReported_{-1, -1};
    Signal<Vec2> valueChanged_;
    // The content's bounds mean nothing until it has been laid out once.
    bool laidOut_ = false;
    Connection layoutWatch_;
};

}  // namespace engine::ui
