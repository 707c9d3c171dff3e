/*
 * Holds what a menu's user declares: each widget keeps its label, starting values and callbacks
 * until it is mounted. MountOn passes a shared pointer of the widget's own type to the DevMenu
 * method for that kind, so a caller need not know the kind. Text from an input field comes back
 * through ChangeValue, which gives it to the caller's setter or else to DefaultChangeValue, where
 * the number fields parse it. A mounted widget can also have the outlines of its texts redrawn
 * from DevMenuSettings.
 */
#include "modules/devmenu/legacy/widgets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "modules/devmenu/legacy/dev_menu.h"
#include "modules/devmenu/legacy/dev_menu_settings.h"
#include "modules/devmenu/widgets/typed_number.h"

namespace modules::devmenu::legacy {

namespace {

// Gives the menu a share in the widget's ownership, typed as its own kind. The widget must already
// be owned by a std::shared_ptr; for one on the stack, shared_from_this throws std::bad_weak_ptr.
// The cast is unchecked but holds, since Kind is deduced from the object passed in.
template <class Kind>
std::shared_ptr<Kind> Self(Kind& widget) {
    return std::static_pointer_cast<Kind>(widget.shared_from_this());
}

}  // namespace

Widget::Widget(std::string label, std::string instanceName)
    : Label(std::move(label)), instanceName_(std::move(instanceName)) {}

Widget::~Widget() = default;

void Widget::UpdateOutlineColor() const {
    engine::Node* mounted = InstantiatedWidget.get();
    // Nothing to restyle before the widget is mounted, or once its node is gone.
    if (!mounted) return;
    const DevMenuSettings& settings = DevMenuSettings::Instance();
    // The signs only give a direction, which an outline all round does not need: the default
    // distance of (2, −3) gives max(2, 3) = 3.
    const float width = std::max(std::fabs(settings.outlineDistance.x), std::fabs(settings.outlineDistance.y));
    // Inactive nodes are included, so that a row hidden at this moment has the new outline when it
    // is shown again.
    for (engine::ui::Text* text : mounted->GetScriptsInChildren<engine::ui::Text>(/*includeInactive=*/true)) {
        // Recolours the texts that already have an outline, and leaves those designed without one
        // plain.
        if (text->outlineWidth() > 0) text->SetOutline(settings.outlineColor, width);
    }
}

ButtonWidget::ButtonWidget(std::string label, std::string text, std::function<void()> onClick)
    : Widget(std::move(label)), Text(std::move(text)), OnClick(std::move(onClick)) {}

void ButtonWidget::MountOn(DevMenu& menu) { menu.AddButton(Self(*this)); }

ColorWidget::ColorWidget(std::string label, engine::Color color, std::function<void(engine::Color)> onChange)
    : Widget(std::move(label)), CurrentColor(color), OnChange(std::move(onChange)) {}

void ColorWidget::MountOn(DevMenu& menu) { menu.AddColor(Self(*this)); }

// Takes the name before the label, the reverse of the base constructor. The name is what content
// finds the control by when it replaces the options.
DropdownWidget::DropdownWidget(std::string widgetName, std::string label, std::vector<std::string> options,
                               std::function<void(int)> onChange, int selected)
    : Widget(std::move(label), std::move(widgetName)),
      SelectedIndex(selected),
      Options(std::move(options)),
      OnChange(std::move(onChange)) {}

void DropdownWidget::MountOn(DevMenu& menu) { menu.AddDropdown(Self(*this)); }

// The callback must be given, since UIRadioButtonsWidget calls it without a test. `selected` is an
// index into the options, or −1 to start with none on.
RadioButtonsWidget::RadioButtonsWidget(std::string label, std::vector<std::string> options,
                                       std::function<void(int)> onChange, int selected)
    : Widget(std::move(label)), Options(std::move(options)), OnChange(std::move(onChange)), SelectedIndex(selected) {}

void RadioButtonsWidget::MountOn(DevMenu& menu) { menu.AddRadioButtons(Self(*this)); }

InputWidget::InputWidget(std::string label, std::function<void(const std::string&)> setValue)
    : InputWidget(std::move(label), std::string(), std::move(setValue)) {}

InputWidget::InputWidget(std::string label, std::string defaultText, std::function<void(const std::string&)> setValue)
    : Widget(std::move(label)), SetValue(std::move(setValue)), defaultValue(std::move(defaultText)) {}

// The setter given by the caller wins. The number fields pass none to the base, which is what
// sends their text to the parsing in DefaultChangeValue.
void InputWidget::ChangeValue(const std::string& text) {
    if (SetValue) {
        SetValue(text);
    } else {
        DefaultChangeValue(text);
    }
}

// A plain text field without a setter drops what is typed.
void InputWidget::DefaultChangeValue(const std::string&) {}

void InputWidget::MountOn(DevMenu& menu) { menu.AddInputField(Self(*this)); }

InputIntWidget::InputIntWidget(std::string label, std::function<void(int)> setValue)
    : InputWidget(std::move(label), nullptr), IntSetValue(std::move(setValue)) {}

InputIntWidget::InputIntWidget(std::string label, int defaultValue, std::function<void(int)> setValue)
    : InputWidget(std::move(label), std::to_string(defaultValue), nullptr),
      IntSetValue(std::move(setValue)),
      value(defaultValue) {}

// Text that does not parse as an int is dropped: `value` keeps the last good number and the setter
// is not called. The new number is stored before the setter runs, and the setter must be given, as
// it is called without a test.
void InputIntWidget::DefaultChangeValue(const std::string& text) {
    const std::optional<int> typed = ParseTypedNumber<int>(text);
    if (!typed) return;
    value = *typed;
    IntSetValue(value);
}

InputFloatWidget::InputFloatWidget(std::string label, std::function<void(float)> setValue)
    : InputWidget(std::move(label), nullptr), FloatSetValue(std::move(setValue)) {}

// "{}" writes the shortest text that reads back as the same float, so 0.1 shows as "0.1", where
// std::to_string would give "0.100000".
InputFloatWidget::InputFloatWidget(std::string label, float defaultValue, std::function<void(float)> setValue)
    : InputWidget(std::move(label), fmt::format("{}", defaultValue), nullptr),
      FloatSetValue(std::move(setValue)),
      value(defaultValue) {}

// Follows the same rule as the int field: unparsed text changes nothing, and a parsed number is
// stored before it is reported.
void InputFloatWidget::DefaultChangeValue(const std::string& text) {
    const std::optional<float> typed = ParseTypedNumber<float>(text);
    if (!typed) return;
    value = *typed;
    FloatSetValue(value);
}

// The three constructors differ in what the callback takes, and each fills one callback and leaves
// the other two empty; UISwitchWidget tests each before calling it. A lambda with a single auto
// parameter fits both the text and the index form and is ambiguous, so its type must be spelt out.
// `currentIndex` must lie inside `items`, or the control's Init throws.
SwitchWidget::SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                           std::function<void(const std::string&)> onValueChange)
    : Widget(std::move(label)),
      Items(std::move(items)),
      CurrentIndex(currentIndex),
      OnValueChange(std::move(onValueChange)) {}

SwitchWidget::SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                           std::function<void(int)> onIndexChange)
    : Widget(std::move(label)),
      Items(std::move(items)),
      CurrentIndex(currentIndex),
      OnIndexChange(std::move(onIndexChange)) {}

SwitchWidget::SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                           std::function<void(int, const std::string&)> onChange)
    : Widget(std::move(label)), Items(std::move(items)), CurrentIndex(currentIndex), OnChange(std::move(onChange)) {}

void SwitchWidget::MountOn(DevMenu& menu) { menu.AddSwitcher(Self(*this)); }

// The callback must be given, since UITumblerWidget calls it at each click without a test.
TumblerWidget::TumblerWidget(std::string label, bool isOn, std::function<void(bool)> onChange)
    : Widget(std::move(label)), IsOn(isOn), OnChange(std::move(onChange)) {}

void TumblerWidget::MountOn(DevMenu& menu) { menu.AddTumbler(Self(*this)); }

// The label is fixed here, so the caller supplies the callback alone.
ColorSchemeWidget::ColorSchemeWidget(std::function<void(engine::Color, int)> onChange)
    : Widget("Color schemes"), OnChange(std::move(onChange)) {}

void ColorSchemeWidget::MountOn(DevMenu& menu) { menu.AddColorScheme(Self(*this)); }

StaticCameraPresetWidget::StaticCameraPresetWidget() : Widget({}) {}

void StaticCameraPresetWidget::MountOn(DevMenu& menu) { menu.AddCameraPreset(Self(*this)); }

SeparatorWidget::SeparatorWidget(std::string label) : Widget(std::move(label)) {}

void SeparatorWidget::MountOn(DevMenu& menu) { menu.AddSeparator(Self(*this)); }

// The value comes before its limits, in the order UISliderWidget::Init takes them. It may lie
// outside them, as the control clamps it, but the callback must be given.
SliderWidget::SliderWidget(std::string label, float value, float minValue, float maxValue,
                           std::function<void(float)> onChange)
    : Widget(std::move(label)), Value(value), MinValue(minValue), MaxValue(maxValue), OnChange(std::move(onChange)) {}

void SliderWidget::MountOn(DevMenu& menu) { menu.AddSlider(Self(*this)); }

}  // namespace modules::devmenu::legacy
