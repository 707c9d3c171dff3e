/*
 * Turns taps and code calls into the button's signal and bound handlers, and animates its node's
 * scale while it is held. OnPressChanged starts a tween towards the shrunken or resting scale, and
 * OnDisabled ends it early by restoring the resting scale.
 */
#include "engine/ui/button.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Name("Button").Base<Selectable>();
    type.Field("onClick", &Button::onClick_)
        .Field("pressScale", &Button::pressScale_)
        .Field("pressDuration", &Button::pressDuration_)
        .Field("key", &Button::key_);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Click();
}

// Does not ask whether the button is interactable; OnPointerClick does that before coming here.
void Button::Click() {
    clicked_.Emit();
    InvokeHandlers(onClick_);
}

void Button::OnPressChanged(bool pressed) {
    if (pressScale_ == 1) return;
    press_.Kill();
    Node& target = node();
    // The resting scale is read only when no press animation is under way. Pressing again in
    // mid-spring, at 0.97 say, would otherwise take 0.97 as the rest and shrink to about 0.89
    // instead of 0.92.
    if (pressed && !scaled_) {
        restScale_ = target.localScale();
        scaled_ = true;
    }
    if (!scaled_) return;
    const Vec3 end = pressed ? restScale_ * pressScale_ : restScale_;
    Handle<Node> handle = target.handle();
    press_ = ui().tweens()
                 .To<Vec3>(
                     Owner(*this),
                     [handle] {
                         return handle ? handle->localScale() : Vec3{1, 1, 1};
                     },
                     [handle](Vec3 scale) {
                         if (handle) handle->SetLocalScale(scale);
                     },
                     end, pressDuration_)
                 .SetEase(pressed ? Ease::OutQuad : Ease::OutBack)
                 .SetUpdate(TweenTime::Unscaled)
                 .SetTarget(&target);
    if (!pressed) {
        // Only a finished spring back lets the next press read the resting scale afresh.
        press_.OnComplete([this] { scaled_ = false; });
    }
}

void Button::OnDisabled() {
    Selectable::OnDisabled();
    // A button hidden while held comes back at its own size.
    if (scaled_) {
        press_.Kill();
        node().SetLocalScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace engine::ui
