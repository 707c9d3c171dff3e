#pragma once

#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/resources/handler_binding.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// A button: a tap on it (down and up on it, without turning into a scroll) calls its handlers. It gives when
// pressed: it shrinks a little while held and springs back when let go. A key of the keyboard may stand for the tap
// (Escape for a close button, a number for a card): the interface presses it with that key while a tap at its centre
// would reach it.
class Button : public Selectable {
public:
    explicit Button(UiSystem& ui) : Selectable(ui) {}

    Signal<>& clicked() { return clicked_; }
    // The handlers content binds by name, called after the signal.
    std::vector<HandlerBinding>& onClick() { return onClick_; }
    // The scale it shrinks to while held (1 keeps it still), and how long that takes.
    float pressScale() const { return pressScale_; }
    void SetPressScale(float scale) { pressScale_ = scale; }
    float pressDuration() const { return pressDuration_; }

    // Clicks it from code, as a tap would.
    void Click();
    // The name of the key that presses it ("Escape", "1"), or nothing.
    const std::string& key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

    void OnPointerClick(const PointerEvent& event) override;
    std::string_view itemKind() const override { return "button"; }
    std::vector<std::string> itemHandlers() const override { return HandlerNames({&onClick_}); }

    static void Describe(TypeBuilder<Button>& type);

protected:
    void OnPressChanged(bool pressed) override;
    void OnDisabled() override;

private:
    Signal<> clicked_;
    std::vector<HandlerBinding> onClick_;
    float pressScale_ = 0.92f;
    float pressDuration_ = 0.08f;
    std::string key_;
    TweenHandle press_;
    Vec3 restScale_{1, 1, 1};
    bool scaled_ = false;
};

}  // namespace engine::ui
