#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/resources/handler_binding.h"
#include "engine/scene/script.h"
#include "engine/ui/item_source.h"
#include "engine/ui/pointer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class Graphic;
class UiSystem;

// What buttons, toggles, sliders and text inputs share: they can be switched off (by themselves or by a canvas group
// above), and they tint their picture while pressed or switched off, so that the player sees what a touch does.
class Selectable : public Script, public PointerHandler, public ItemSource {
public:
    explicit Selectable(UiSystem& ui);

    UiSystem& ui() const { return *ui_; }
    // Empty once the interface is gone (at shutdown, before the scene).
    const Handle<UiSystem>& uiHandle() const { return ui_; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable itself and allowed by the canvas groups above it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    // The picture it tints: the one set, or else the first on its own node.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Color normalColor() const { return normalColor_; }
    Color pressedColor() const { return pressedColor_; }
    Color disabledColor() const { return disabledColor_; }
    void SetColors(Color normal, Color pressed, Color disabled);
    // Whether it tints its picture at all (a progress bar made of a slider keeps its own colours).
    bool colorTint() const { return colorTint_; }
    void SetColorTint(bool on);

    unsigned pointerEvents() const override { return kDown | kUp | kClick | kEnter | kExit; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    std::string itemText() const override;

    static void Describe(TypeBuilder<Selectable>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;
    // Calls the handlers that content bound to one of its events, with the control's value or else each binding's
    // own argument, saying so when one is gone.
    void InvokeHandlers(const std::vector<HandlerBinding>& handlers,
                        const std::optional<HandlerArgument>& value = std::nullopt) const;
    // The names of the handlers in these lists, for itemHandlers.
    static std::vector<std::string> HandlerNames(std::initializer_list<const std::vector<HandlerBinding>*> lists);
    // Pressed state changes, for the press animation of buttons.
    virtual void OnPressChanged(bool pressed) { (void)pressed; }

private:
    void SetPressed(bool pressed);
    void ApplyTint();

    Handle<UiSystem> ui_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool held_ = false;  // a touch went down on it and has not been lifted
    Handle<Graphic> target_;
    bool colorTint_ = true;
    Color normalColor_{1, 1, 1, 1};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.6f, 0.6f, 0.6f, 0.5f};
};

}  // namespace engine::ui
