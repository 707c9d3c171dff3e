#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/resources/handler_binding.h"
#include "engine/scene/script.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle;

// Toggles of which at most one is on at a time: the tabs of a screen. With switching off allowed, tapping the one
// that is on turns it off; otherwise one stays on.
class ToggleGroup final : public Script {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
    // The toggle that is on, or null.
    Toggle* active() const;
    // Whether one of its toggles other than `toggle` is on.
    bool AnyOtherOn(const Toggle& toggle) const;
    void SetAllTogglesOff();

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // A member turned on: the others go off.
    void NotifyOn(Toggle& toggle);

    static void Describe(TypeBuilder<ToggleGroup>& type);

private:
    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

// A switch that a tap turns on or off, showing its mark while on: a setting, a filter, a tab.
class Toggle final : public Selectable {
public:
    explicit Toggle(UiSystem& ui) : Selectable(ui) {}

    bool isOn() const { return isOn_; }
    // Sets it and tells the listeners when that changes it.
    void SetIsOn(bool on);
    // Sets it without telling anyone (a screen showing a saved setting).
    void SetIsOnWithoutNotify(bool on);
    // The picture shown while it is on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    Signal<bool>& valueChanged() { return valueChanged_; }
    std::vector<HandlerBinding>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(const PointerEvent& event) override;
    std::string_view itemKind() const override { return "toggle"; }
    std::vector<std::string> itemHandlers() const override { return HandlerNames({&onValueChanged_}); }

    static void Describe(TypeBuilder<Toggle>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(bool on, bool notify);
    void ShowMark();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
    Signal<bool> valueChanged_;
    std::vector<HandlerBinding> onValueChanged_;
};

}  // namespace engine::ui
