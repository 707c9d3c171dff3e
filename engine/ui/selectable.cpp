/*
 * Tracks whether a control is held, pressed and usable, and tints its picture to match. Pointer
 * events change held_ and go through SetPressed, which redraws the tint and calls OnPressChanged
 * for subclasses on real changes only. ApplyTint works the colour out afresh from the current
 * state each time, so it can be called at any moment. Helpers for subclasses run and list the
 * handlers bound by content.
 */
#include "engine/ui/selectable.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Selectable::Selectable(UiSystem& ui) : ui_(&ui) {}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Name("Selectable").Base<Script>();
    type.Field("interactable", &Selectable::interactable_)
        .Field("targetGraphic", &Selectable::target_)
        .Field("normalColor", &Selectable::normalColor_)
        .Field("pressedColor", &Selectable::pressedColor_)
        .Field("disabledColor", &Selectable::disabledColor_)
        .Field("colorTint", &Selectable::colorTint_);
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Released before the tint is applied, so subclasses get OnPressChanged(false). held_ stays,
    // so a touch still down can press again on re-entering once the control is back on.
    if (!value) SetPressed(false);
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(node()); }

Graphic* Selectable::targetGraphic() const {
    if (Graphic* graphic = target_.get()) return graphic;
    return node().GetScript<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { target_ = Handle<Graphic>(graphic); }

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
    ApplyTint();
}

void Selectable::SetColorTint(bool on) {
    colorTint_ = on;
    ApplyTint();
}

void Selectable::OnEnabled() { ApplyTint(); }

void Selectable::OnDisabled() {
    held_ = false;
    SetPressed(false);
    // Must come after SetPressed, which would otherwise tint the picture again.
    if (Graphic* graphic = targetGraphic()) graphic->SetStateTint({});
}

// Canvas groups above may change at any time; the tint follows them once a frame.
void Selectable::OnLateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic();
    if (!graphic) return;
    if (!colorTint_) {
        graphic->SetStateTint({});
        return;
    }
    // Disabled wins over pressed: if a canvas group blocks the control in the middle of a press,
    // the disabled colour shows although pressed_ is still true.
    graphic->SetStateTint(!IsInteractable() ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
}

void Selectable::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    ApplyTint();
    OnPressChanged(pressed);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // Noted even when the control is not interactable; only the pressed state depends on that.
    held_ = true;
    if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(const PointerEvent&) {
    held_ = false;
    SetPressed(false);
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    // Sliding back on presses again only if the touch first went down here, since OnPointerExit
    // clears pressed_ but leaves held_.
    if (held_ && IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerExit(const PointerEvent&) { SetPressed(false); }

std::string Selectable::itemText() const {
    if (const Text* label = node().GetScriptInChildren<Text>()) return label->text();
    return {};
}

}  // namespace engine::ui

namespace engine::ui {

void Selectable::InvokeHandlers(const std::vector<HandlerBinding>& handlers,
                                const std::optional<HandlerArgument>& value) const {
    for (const HandlerBinding& binding : handlers) {
        // A binding that fails is logged with the node's path and the loop goes on, so the other
        // handlers still run.
        if (!(value ? binding.Invoke(*value) : binding.Invoke()))
            log::Warning(typeName(), node().path() + ": no handler " + binding.handler);
    }
}

// Names keep the order of the lists and of the bindings within them; duplicates stay.
std::vector<std::string> Selectable::HandlerNames(std::initializer_list<const std::vector<HandlerBinding>*> lists) {
    std::vector<std::string> names;
    for (const auto* handlers : lists) {
        for (const HandlerBinding& binding : *handlers) names.push_back(binding.name());
    }
    return names;
}

}  // namespace engine::ui
