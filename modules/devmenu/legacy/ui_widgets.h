#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Button;
class ColorPicker;
class Dropdown;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace modules::devmenu::legacy {

// Shows or hides the row of a widget that holds one of its controls (the control's ancestor right under the widget's
// node), so that a hidden control leaves no gap in the widget.
void ShowRowOf(engine::Node& widget, const engine::Script* control, bool visible);
// Replaces a list's entries without telling its listeners, leaving the entry at `selected` chosen (none at −1), so
// that no listener hears an index of entries that are gone.
void ReplaceOptions(engine::ui::Dropdown& list, const std::vector<std::string>& entries, int selected);

// The controls of the older developer menu, one script per kind on the root of its template. Mounting a widget
// makes its kind's template on the panel and hands the control the declared values and callbacks once, with Init;
// from then on the control keeps the value and calls the callbacks as the user changes it.

class UIButtonWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Text> label;
    engine::Handle<engine::ui::Button> button;
    // The caption on the button.
    engine::Handle<engine::ui::Text> text;

    void Init(const std::string& labelText, const std::string& caption, std::function<void()> onClick);

    static void Describe(engine::TypeBuilder<UIButtonWidget>& type);

private:
    engine::Connection click_;
};

// A slider with its range written at its ends and its value, to one decimal, beside it.
class UISliderWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Text> labelText;
    engine::Handle<engine::ui::Text> minValue;
    engine::Handle<engine::ui::Text> maxValue;
    engine::Handle<engine::ui::Text> sliderValue;

    // The value is clamped to the range; the callback hears only what the user does afterwards.
    void Init(const std::string& labelText, float value, float min, float max, std::function<void(float)> onChange);

    static void Describe(engine::TypeBuilder<UISliderWidget>& type);

private:
    engine::Connection changed_;
};

// A hue, saturation and brightness picker with a slider of its own for the alpha channel.
class UIColorWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::ColorPicker> colorPicker;
    engine::Handle<engine::ui::Text> label;
    engine::Handle<UISliderWidget> alphaSlider;

    void Init(const std::string& labelText, engine::Color color, std::function<void(engine::Color)> onChange);
    // Hears each change of the picker's colour.
    void OnColorChanged(std::function<void(engine::Color)> onChange);
    // The alpha slider's handler: the picker takes the alpha and reports the whole colour.
    void OnChangeAlpha(float alpha);

    static void Describe(engine::TypeBuilder<UIColorWidget>& type);

private:
    engine::Connection changed_;
};

// A one-line field that hands on its whole text when its edit ends.
class UIInputWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Text> label;
    // Where the default shows; the template's own words stay when the default is empty.
    engine::Handle<engine::ui::Text> defaultValue;
    engine::Handle<engine::ui::InputField> inputField;

    void Init(const std::string& labelText, const std::string& defaultText,
              std::function<void(const std::string&)> setValue);

    static void Describe(engine::TypeBuilder<UIInputWidget>& type);

private:
    engine::Connection endEdit_;
};

// Steps through its items with a left and a right arrow, wrapping round at both ends.
class UISwitchWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Button> leftButton;
    engine::Handle<engine::ui::Button> rightButton;
    engine::Handle<engine::ui::Text> label;
    engine::Handle<engine::ui::Text> selectedText;

    // The index must lie inside the items.
    void Init(const std::string& labelText, std::vector<std::string> items, int currentIndex,
              std::function<void(const std::string&)> onValueChange, std::function<void(int)> onIndexChange,
              std::function<void(int, const std::string&)> onChange);
    int current() const { return current_; }

    static void Describe(engine::TypeBuilder<UISwitchWidget>& type);

private:
    void Step(int by);

    int current_ = 0;
    std::vector<std::string> items_;
    std::function<void(const std::string&)> onValueChange_;
    std::function<void(int)> onIndexChange_;
    std::function<void(int, const std::string&)> onChange_;
    std::vector<engine::Connection> clicks_;
};

// An on/off switch: the lit indicator and the row's colour show which.
class UITumblerWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Image> background;
    engine::Handle<engine::ui::Text> label;
    engine::Handle<engine::Node> onIndicator;
    engine::Handle<engine::Node> offIndicator;
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{1, 1, 1, 1};

    void Init(const std::string& labelText, bool isOn, std::function<void(bool)> onChange);
    bool isEnabled() const { return isEnabled_; }

    static void Describe(engine::TypeBuilder<UITumblerWidget>& type);

private:
    void Show();

    bool isEnabled_ = false;
    std::function<void(bool)> onChange_;
    engine::Connection click_;
};

class UISeparatorWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Text> label;

    static void Describe(engine::TypeBuilder<UISeparatorWidget>& type);
};

class UIDropdownWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Text> label;
    engine::Handle<engine::ui::Dropdown> dropdown;

    // The callback is attached before the selection is set, so a selection other than none is reported once.
    void Init(const std::string& labelText, std::vector<std::string> options, std::function<void(int)> onChange,
              int selectedIndex);
    // Replaces the entries, leaving nothing selected; content finds the control by the widget's name to do it.
    void SetOptions(const std::vector<std::string>& options);

    static void Describe(engine::TypeBuilder<UIDropdownWidget>& type);

private:
    engine::Connection changed_;
};

// A row of toggles of which one is on, each named by its option.
class UIRadioButtonsWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::ToggleGroup> togglesGroup;
    // The template of one option's toggle, by address.
    std::string toggleTemplate;
    engine::Handle<engine::ui::Text> groupLabel;

    void Init(const std::string& labelText, const std::vector<std::string>& options, std::function<void(int)> onChange,
              int selectedIndex);
    int currentSelected() const { return currentSelected_; }

    static void Describe(engine::TypeBuilder<UIRadioButtonsWidget>& type);

private:
    // Any toggle's change: the one now on, when it is another than before, is reported.
    void OnToggleChanged();

    int currentSelected_ = -1;
    std::vector<engine::Handle<engine::ui::Toggle>> toggles_;
    std::function<void(int)> onChange_;
    std::vector<engine::Connection> toggleChanges_;
};

}  // namespace modules::devmenu::legacy
