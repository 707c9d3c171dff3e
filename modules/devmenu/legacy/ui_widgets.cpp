/*
 * Wires the menu's controls to callbacks. An Init writes the texts, puts the starting state into
 * the control and connects the user's signal; the starting state is kept from the callback, except
 * in the dropdown, which reports its first selection. Handles that Describe leaves optional are
 * tested before use, while those followed without a test are marked Required. Later changes come
 * in through the connected signals, which update the widget's own state and texts before the
 * callback runs.
 */
#include "modules/devmenu/legacy/ui_widgets.h"

#include <fmt/format.h>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace modules::devmenu::legacy {

namespace {

// A template may lack its optional texts, so a missing one is passed over.
void ShowText(const engine::Handle<engine::ui::Text>& text, const std::string& words) {
    if (engine::ui::Text* shown = text.get()) shown->SetText(words);
}

// Rounds to the nearest tenth, and writes a whole number with its zero: 0.26 gives "0.3" and 3
// gives "3.0".
std::string OneDecimal(float value) { return fmt::format("{:.1f}", value); }

}  // namespace

void ShowRowOf(engine::Node& widget, const engine::Script* control, bool visible) {
    if (!control) return;
    // Climbs until the next parent is the widget. With widget > Row > Box > List, it starts at
    // List, passes Box and stops at Row. The control must lie below the widget: from elsewhere the
    // climb ends at the topmost node, and that one is switched.
    engine::Node* row = &control->node();
    while (row->parent() && row->parent() != &widget) row = row->parent();
    row->SetActive(visible);
}

void ReplaceOptions(engine::ui::Dropdown& list, const std::vector<std::string>& entries, int selected) {
    // Deselected first, so that the list does not hold an index past its entries while they are
    // swapped; the new selection waits until its entry exists.
    list.SetValueWithoutNotify(-1);
    list.ClearOptions();
    list.AddOptions(entries);
    list.SetValueWithoutNotify(selected);
}

void UIButtonWidget::Describe(engine::TypeBuilder<UIButtonWidget>& type) {
    type.Name("DevMenu.Legacy.UIButtonWidget").Base<engine::Script>();
    type.Field("label", &UIButtonWidget::label)
        .Field("button", &UIButtonWidget::button)
        .Required()
        .Field("text", &UIButtonWidget::text);
}

void UIButtonWidget::Init(const std::string& labelText, const std::string& caption, std::function<void()> onClick) {
    ShowText(label, labelText);
    ShowText(text, caption);
    // An empty callback is not connected, since calling an empty std::function throws.
    if (onClick) click_ = button->clicked().Connect(std::move(onClick));
}

void UISliderWidget::Describe(engine::TypeBuilder<UISliderWidget>& type) {
    type.Name("DevMenu.Legacy.UISliderWidget").Base<engine::Script>();
    type.Field("slider", &UISliderWidget::slider)
        .Required()
        .Field("labelText", &UISliderWidget::labelText)
        .Field("minValue", &UISliderWidget::minValue)
        .Field("maxValue", &UISliderWidget::maxValue)
        .Field("sliderValue", &UISliderWidget::sliderValue);
}

void UISliderWidget::Init(const std::string& labelWords, float value, float min, float max,
                          std::function<void(float)> onChange) {
    // The range goes in before the value, so that the value is held to this range and not to the
    // one the template had.
    slider->SetRange(min, max);
    slider->SetValueWithoutNotify(value);
    ShowText(labelText, labelWords);
    ShowText(minValue, OneDecimal(min));
    ShowText(maxValue, OneDecimal(max));
    // Read back from the slider rather than taken from the argument: a value of 15 in a range of 0
    // to 10 shows as "10.0".
    ShowText(sliderValue, OneDecimal(slider->value()));
    // The text follows the slider before the callback runs. The callback is called without a test,
    // so a slider must be given one.
    changed_ = slider->valueChanged().Connect([this, onChange = std::move(onChange)](float moved) {
        ShowText(sliderValue, OneDecimal(moved));
        onChange(moved);
    });
}

void UIColorWidget::Describe(engine::TypeBuilder<UIColorWidget>& type) {
    type.Name("DevMenu.Legacy.UIColorWidget").Base<engine::Script>();
    type.Field("colorPicker", &UIColorWidget::colorPicker)
        .Required()
        .Field("label", &UIColorWidget::label)
        .Field("alphaSlider", &UIColorWidget::alphaSlider)
        .Required();
}

// The alpha slider starts full whatever the colour's own alpha.
void UIColorWidget::Init(const std::string& labelText, engine::Color color,
                         std::function<void(engine::Color)> onChange) {
    ShowText(label, labelText);
    // Set before the callback is connected, so that mounting does not report the starting colour
    // as a change.
    colorPicker->SetCurrentColor(color);
    if (onChange) OnColorChanged(std::move(onChange));
    // The slider's Init is silent, so no alpha is sent to the picker until the user moves the
    // slider.
    alphaSlider->Init("Альфа канал", 1, 0, 1, [this](float alpha) { OnChangeAlpha(alpha); });
}

// One connection is kept, so a later call puts its own in place of the one made by Init.
void UIColorWidget::OnColorChanged(std::function<void(engine::Color)> onChange) {
    changed_ = colorPicker->colorChanged().Connect(std::move(onChange));
}

void UIColorWidget::OnChangeAlpha(float alpha) { colorPicker->SetAlpha(alpha); }

void UIInputWidget::Describe(engine::TypeBuilder<UIInputWidget>& type) {
    type.Name("DevMenu.Legacy.UIInputWidget").Base<engine::Script>();
    type.Field("label", &UIInputWidget::label)
        .Field("defaultValue", &UIInputWidget::defaultValue)
        .Field("inputField", &UIInputWidget::inputField)
        .Required();
}

void UIInputWidget::Init(const std::string& labelText, const std::string& defaultText,
                         std::function<void(const std::string&)> setValue) {
    ShowText(label, labelText);
    // The default is only shown: neither inputField nor setValue is given it here.
    if (!defaultText.empty()) ShowText(defaultValue, defaultText);
    endEdit_ = inputField->endEdit().Connect(std::move(setValue));
}

void UISwitchWidget::Describe(engine::TypeBuilder<UISwitchWidget>& type) {
    type.Name("DevMenu.Legacy.UISwitchWidget").Base<engine::Script>();
    type.Field("leftButton", &UISwitchWidget::leftButton)
        .Required()
        .Field("rightButton", &UISwitchWidget::rightButton)
        .Required()
        .Field("label", &UISwitchWidget::label)
        .Field("selectedText", &UISwitchWidget::selectedText);
}

void UISwitchWidget::Init(const std::string& labelText, std::vector<std::string> items, int currentIndex,
                          std::function<void(const std::string&)> onValueChange, std::function<void(int)> onIndexChange,
                          std::function<void(int, const std::string&)> onChange) {
    ShowText(label, labelText);
    items_ = std::move(items);
    current_ = currentIndex;
    onValueChange_ = std::move(onValueChange);
    onIndexChange_ = std::move(onIndexChange);
    onChange_ = std::move(onChange);
    // at() checks the caller's index: an empty list, or an index outside it, throws
    // std::out_of_range. Step can therefore count on at least one item and does not divide by
    // zero.
    ShowText(selectedText, items_.at(std::size_t(current_)));
    // clicks_ is added to without being cleared, which relies on Init running once for a widget.
    clicks_.push_back(leftButton->clicked().Connect([this] { Step(-1); }));
    clicks_.push_back(rightButton->clicked().Connect([this] { Step(1); }));
}

void UISwitchWidget::Step(int by) {
    const int count = int(items_.size());
    // In C++ the remainder of a negative number is not positive, hence the added count. With 4
    // items, a step left from 0 gives −1 % 4 = −1, then −1 + 4 = 3, the last item; a step right
    // from 3 gives 4 % 4 = 0, then 4 % 4 = 0, the first.
    current_ = ((current_ + by) % count + count) % count;
    const std::string& item = items_[std::size_t(current_)];
    ShowText(selectedText, item);
    // Whichever callbacks were given are told, the combined one first; current() already returns
    // the new index to them.
    if (onChange_) onChange_(current_, item);
    if (onValueChange_) onValueChange_(item);
    if (onIndexChange_) onIndexChange_(current_);
}

void UITumblerWidget::Describe(engine::TypeBuilder<UITumblerWidget>& type) {
    type.Name("DevMenu.Legacy.UITumblerWidget").Base<engine::Script>();
    type.Field("button", &UITumblerWidget::button)
        .Required()
        .Field("background", &UITumblerWidget::background)
        .Field("label", &UITumblerWidget::label)
        .Field("onIndicator", &UITumblerWidget::onIndicator)
        .Required()
        .Field("offIndicator", &UITumblerWidget::offIndicator)
        .Required()
        .Field("onColor", &UITumblerWidget::onColor)
        .Field("offColor", &UITumblerWidget::offColor);
}

void UITumblerWidget::Init(const std::string& labelText, bool isOn, std::function<void(bool)> onChange) {
    ShowText(label, labelText);
    isEnabled_ = isOn;
    onChange_ = std::move(onChange);
    // Shown before the click is connected, and without calling onChange_, so the callback hears
    // the user's flips but not the starting state.
    Show();
    click_ = button->clicked().Connect([this] {
        // The state flips first, so that a callback asking isEnabled() gets the same value it is
        // handed. The callback is called without a test and must be given.
        isEnabled_ = !isEnabled_;
        Show();
        onChange_(isEnabled_);
    });
}

void UITumblerWidget::Show() {
    onIndicator->SetActive(isEnabled_);
    offIndicator->SetActive(!isEnabled_);
    // Both colours start as white, so a template that sets neither has its background set to white
    // in either state.
    if (engine::ui::Image* shown = background.get()) shown->SetColor(isEnabled_ ? onColor : offColor);
}

// Having no Init, this kind leaves its one text to be written through the public label handle.
void UISeparatorWidget::Describe(engine::TypeBuilder<UISeparatorWidget>& type) {
    type.Name("DevMenu.Legacy.UISeparatorWidget").Base<engine::Script>();
    type.Field("label", &UISeparatorWidget::label).Required();
}

void UIDropdownWidget::Describe(engine::TypeBuilder<UIDropdownWidget>& type) {
    type.Name("DevMenu.Legacy.UIDropdownWidget").Base<engine::Script>();
    type.Field("label", &UIDropdownWidget::label).Field("dropdown", &UIDropdownWidget::dropdown).Required();
}

void UIDropdownWidget::Init(const std::string& labelText, std::vector<std::string> options,
                            std::function<void(int)> onChange, int selectedIndex) {
    ShowText(label, labelText);
    // Leaves the list at −1 in silence. With two options and a selectedIndex of 1, SetValue below
    // then moves it from −1 to 1, and the callback hears 1; a selectedIndex of −1 changes nothing.
    SetOptions(options);
    if (onChange) changed_ = dropdown->valueChanged().Connect(std::move(onChange));
    dropdown->SetValue(selectedIndex);
}

void UIDropdownWidget::SetOptions(const std::vector<std::string>& options) { ReplaceOptions(*dropdown, options, -1); }

void UIRadioButtonsWidget::Describe(engine::TypeBuilder<UIRadioButtonsWidget>& type) {
    type.Name("DevMenu.Legacy.UIRadioButtonsWidget").Base<engine::Script>();
    type.Field("togglesGroup", &UIRadioButtonsWidget::togglesGroup)
        .Required()
        .Field("toggleTemplate", &UIRadioButtonsWidget::toggleTemplate)
        .Required()
        .Field("groupLabel", &UIRadioButtonsWidget::groupLabel);
}

void UIRadioButtonsWidget::Init(const std::string& labelText, const std::vector<std::string>& options,
                                std::function<void(int)> onChange, int selectedIndex) {
    ShowText(groupLabel, labelText);
    // Must agree with the toggle switched on below. That toggle is set without notice, so the
    // starting choice is not reported; with −1 no toggle starts on.
    currentSelected_ = selectedIndex;
    onChange_ = std::move(onChange);
    engine::Resources* resources = engine::Resources::Current();
    const engine::Template* made = resources ? resources->Load<engine::Template>(toggleTemplate) : nullptr;
    // Without a resource store or the template, the group has its label but no toggles.
    if (!made) return;
    engine::Node& group = togglesGroup->node();
    for (std::size_t i = 0; i < options.size(); ++i) {
        engine::Node* node = made->Instantiate(group.world(), &group);
        engine::ui::Toggle* toggle = node ? node->GetScript<engine::ui::Toggle>() : nullptr;
        // Ends the build instead of skipping the option: a toggle's place in toggles_ must equal
        // its option's index, because OnToggleChanged reports that place. A skipped option would
        // shift the ones after it.
        if (!toggle) return;
        node->SetName(options[i]);
        toggle->SetGroup(togglesGroup.get());
        if (auto* caption = node->GetScriptInChildren<engine::ui::Text>(true)) caption->SetText(options[i]);
        toggle->SetIsOnWithoutNotify(int(i) == selectedIndex);
        toggleChanges_.push_back(toggle->valueChanged().Connect([this](bool) { OnToggleChanged(); }));
        toggles_.emplace_back(toggle);
    }
}

// One choice by the user can change two toggles, and so run this twice. Going from 0 to 2, if
// toggle 0 goes off first, that call finds none on and reports nothing; the call for toggle 2
// finds it on and different from 0, stores 2 and reports it. Another call with 2 still the one on
// reports nothing.
void UIRadioButtonsWidget::OnToggleChanged() {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        if (toggles_[i]->isOn() && int(i) != currentSelected_) {
            currentSelected_ = int(i);
            onChange_(currentSelected_);
        }
    }
}

}  // namespace modules::devmenu::legacy
