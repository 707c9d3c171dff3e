#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace engine {
class Node;
}

namespace modules::devmenu::legacy {

class DevMenu;

// One widget of the older developer menu as its content declares it: a label, the values it starts with and the
// callbacks that hear the user's changes. Building the menu mounts it: its kind's control is made on the panel from
// the starting values, and from then on the control holds the live value and calls the callbacks itself, so these
// fields keep what was declared. A control calls back only while its widget lives. Widgets are made shared.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    explicit Widget(std::string label, std::string instanceName = {});
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    std::string Label;
    // The name to find the widget by; only drop-down lists have one.
    const std::string& InstanceName() const { return instanceName_; }
    // The mounted control's node, empty until the menu is built.
    engine::Handle<engine::Node> InstantiatedWidget;

    // Gives every outlined word of the mounted control the menu's outline settings, inactive parts too.
    void UpdateOutlineColor() const;
    // Mounts the widget with its kind's operation of the panel.
    virtual void MountOn(DevMenu& menu) = 0;

private:
    std::string instanceName_;
};

class ButtonWidget final : public Widget {
public:
    ButtonWidget(std::string label, std::string text, std::function<void()> onClick);

    // The caption on the button.
    std::string Text;
    std::function<void()> OnClick;

    void MountOn(DevMenu& menu) override;
};

class ColorWidget final : public Widget {
public:
    ColorWidget(std::string label, engine::Color color, std::function<void(engine::Color)> onChange);

    engine::Color CurrentColor;
    std::function<void(engine::Color)> OnChange;

    void MountOn(DevMenu& menu) override;
};

class DropdownWidget final : public Widget {
public:
    DropdownWidget(std::string widgetName, std::string label, std::vector<std::string> options,
                   std::function<void(int)> onChange, int selected);

    int SelectedIndex = -1;
    std::vector<std::string> Options;
    std::function<void(int)> OnChange;

    void MountOn(DevMenu& menu) override;
};

class RadioButtonsWidget final : public Widget {
public:
    RadioButtonsWidget(std::string label, std::vector<std::string> options, std::function<void(int)> onChange,
                       int selected);

    std::vector<std::string> Options;
    std::function<void(int)> OnChange;
    int SelectedIndex;

    void MountOn(DevMenu& menu) override;
};

// A one-line field whose whole text goes to SetValue when its edit ends. The number kinds read the text themselves
// and hand on only what parses.
class InputWidget : public Widget {
public:
    InputWidget(std::string label, std::function<void(const std::string&)> setValue);
    InputWidget(std::string label, std::string defaultText, std::function<void(const std::string&)> setValue);

    // Empty for the number kinds, whose own reading takes its place.
    std::function<void(const std::string&)> SetValue;
    // Shown in the field's hint.
    std::string defaultValue;

    // Where the edited text goes: SetValue, or else the kind's own reading.
    void ChangeValue(const std::string& text);

    void MountOn(DevMenu& menu) final;

protected:
    // Does nothing with a text; the number kinds parse it.
    virtual void DefaultChangeValue(const std::string& text);
};

class InputIntWidget final : public InputWidget {
public:
    InputIntWidget(std::string label, std::function<void(int)> setValue);
    InputIntWidget(std::string label, int defaultValue, std::function<void(int)> setValue);

    std::function<void(int)> IntSetValue;
    // The last number typed, or the default.
    int value = 0;

private:
    // A whole number is stored and handed on; "12x" or an empty field is ignored.
    void DefaultChangeValue(const std::string& text) override;
};

class InputFloatWidget final : public InputWidget {
public:
    InputFloatWidget(std::string label, std::function<void(float)> setValue);
    InputFloatWidget(std::string label, float defaultValue, std::function<void(float)> setValue);

    std::function<void(float)> FloatSetValue;
    float value = 0;

private:
    void DefaultChangeValue(const std::string& text) override;
};

// The chosen item between two arrows; one of the three callbacks is given.
class SwitchWidget final : public Widget {
public:
    SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                 std::function<void(const std::string&)> onValueChange);
    SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                 std::function<void(int)> onIndexChange);
    SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                 std::function<void(int, const std::string&)> onChange);

    std::vector<std::string> Items;
    int CurrentIndex;
    std::function<void(const std::string&)> OnValueChange;
    std::function<void(int)> OnIndexChange;
    std::function<void(int, const std::string&)> OnChange;

    void MountOn(DevMenu& menu) override;
};

// An on/off switch.
class TumblerWidget final : public Widget {
public:
    TumblerWidget(std::string label, bool isOn, std::function<void(bool)> onChange);

    bool IsOn;
    std::function<void(bool)> OnChange;

    void MountOn(DevMenu& menu) override;
};

// The colour-scheme editor over the stored schemes; its callback hears every colour shown, with the scheme's id.
class ColorSchemeWidget final : public Widget {
public:
    explicit ColorSchemeWidget(std::function<void(engine::Color, int)> onChange);

    std::function<void(engine::Color, int)> OnChange;

    void MountOn(DevMenu& menu) override;
};

// The camera tool: the scene's cameras, their size and distance, and the stored presets.
class StaticCameraPresetWidget final : public Widget {
public:
    StaticCameraPresetWidget();

    void MountOn(DevMenu& menu) override;
};

// A heading between groups of widgets.
class SeparatorWidget final : public Widget {
public:
    explicit SeparatorWidget(std::string label);

    void MountOn(DevMenu& menu) override;
};

class SliderWidget final : public Widget {
public:
    SliderWidget(std::string label, float value, float minValue, float maxValue, std::function<void(float)> onChange);

    float Value;
    float MinValue;
    float MaxValue;
    std::function<void(float)> OnChange;

    void MountOn(DevMenu& menu) override;
};

}  // namespace modules::devmenu::legacy
