/*
 * Runs on/off switches and the groups that let one of them be on at a time. A toggle is in its
 * group's list while enabled, and clicks and setters all end in Toggle::Set, which changes the
 * flag, updates the mark, has the group turn the others off and then tells the listeners. The
 * calls go both ways: NotifyOn calls SetIsOn(false) on the other members, and each of those asks
 * the group whether it may go off.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Name("ToggleGroup").Base<Script>();
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

Toggle* ToggleGroup::active() const {
    for (const Handle<Toggle>& toggle : toggles_) {
        if (toggle && toggle->isOn()) return toggle.get();
    }
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Handle<Toggle>& each) { return each && each.get() != &toggle && each->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff_;
    // Without this the last toggle that is on would refuse to go off.
    allowSwitchOff_ = true;
    // Walks a copy, since listeners run inside SetIsOn and may enable or disable toggles, which
    // changes the list.
    for (const Handle<Toggle>& toggle : std::vector<Handle<Toggle>>(toggles_)) {
        if (toggle) toggle->SetIsOn(false);
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& each) { return !each; });
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(&toggle)) == toggles_.end()) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& each) { return !each || each.get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& on) {
    for (const Handle<Toggle>& toggle : std::vector<Handle<Toggle>>(toggles_)) {
        if (toggle && toggle.get() != &on && toggle->isOn()) toggle->SetIsOn(false);
    }
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Name("Toggle").Base<Selectable>();
    type.Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("group", &Toggle::group_)
        .Field("onValueChanged", &Toggle::onValueChanged_);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* group = group_.get()) {
        group->Register(*this);
        // If several members start out on, the one enabled last stays on.
        if (isOn_) group->NotifyOn(*this);
    }
    ShowMark();
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* group = group_.get()) group->Unregister(*this);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Handle<Graphic>(graphic);
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = Handle<ToggleGroup>(group);
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) group->NotifyOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.get();
    // In a group that must keep one on, the one that is on stays on.
    if (!on && isOn_ && group && !group->allowSwitchOff() && !group->AnyOtherOn(*this) && isActiveAndEnabled()) {
        return;
    }
    if (on == isOn_) return;
    // The flag must change before NotifyOn: the toggles being turned off call AnyOtherOn, and must
    // find this one on or they would stay on.
    isOn_ = on;
    ShowMark();
    if (on && group) group->NotifyOn(*this);
    // Silences only this toggle: the others that the group turned off have told their own
    // listeners.
    if (!notify) return;
    valueChanged_.Emit(on);
    InvokeHandlers(onValueChanged_, HandlerArgument(on));
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic_.get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine::ui
