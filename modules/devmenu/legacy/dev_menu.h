#pragma once

#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/ui/pointer.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace modules::devmenu::legacy {

class ButtonWidget;
class ColorSchemeWidget;
class ColorWidget;
class DropdownWidget;
class InputWidget;
class RadioButtonsWidget;
class SeparatorWidget;
class SliderWidget;
class StaticCameraPresetWidget;
class SwitchWidget;
class TumblerWidget;

// The panel of the older developer menu: a column of widgets' controls, one mounted for each widget the content
// declared, in order, and a close button.
class DevMenu final : public engine::Script {
public:
    engine::Handle<engine::ui::Button> buttonClose;
    // The column the controls are mounted in.
    engine::Handle<engine::Node> widgetsParent;
    // The panel's ground, whose alpha is the menu's opacity; may be absent.
    engine::Handle<engine::ui::Image> menuOpacityImage;
    // The template of each kind's control, by address.
    std::string buttonWidgetTemplate;
    std::string switchWidgetTemplate;
    std::string colorWidgetTemplate;
    std::string inputWidgetTemplate;
    std::string tumblerWidgetTemplate;
    std::string separatorWidgetTemplate;
    std::string sliderWidgetTemplate;
    std::string cameraUtilsWidgetTemplate;
    std::string colorSchemesWidgetTemplate;
    std::string dropdownWidgetTemplate;
    std::string radioButtonsWidgetTemplate;

    // Raised by the close button.
    engine::Signal<>& OnClose() { return onClose_; }
    // The ground's alpha, keeping its colour.
    void Opacity(float value);

    // Each makes the kind's control as the column's last row, initialises it from the widget, links the two and
    // outlines the control's words.
    void AddButton(const std::shared_ptr<ButtonWidget>& widget);
    void AddColor(const std::shared_ptr<ColorWidget>& widget);
    void AddInputField(const std::shared_ptr<InputWidget>& widget);
    void AddSwitcher(const std::shared_ptr<SwitchWidget>& widget);
    void AddTumbler(const std::shared_ptr<TumblerWidget>& widget);
    void AddSeparator(const std::shared_ptr<SeparatorWidget>& widget);
    void AddSlider(const std::shared_ptr<SliderWidget>& widget);
    void AddCameraPreset(const std::shared_ptr<StaticCameraPresetWidget>& widget);
    void AddColorScheme(const std::shared_ptr<ColorSchemeWidget>& widget);
    void AddDropdown(const std::shared_ptr<DropdownWidget>& widget);
    void AddRadioButtons(const std::shared_ptr<RadioButtonsWidget>& widget);

    static void Describe(engine::TypeBuilder<DevMenu>& type);

protected:
    void OnCreated() override;

private:
    template <class Control, class Kind>
    Control& Mount(const std::string& address, Kind& widget);
    void OnCloseButtonClick() { onClose_.Emit(); }

    engine::Signal<> onClose_;
    engine::Connection closeClick_;
};

// The round button that floats over the game and opens the menu. It can be dragged anywhere; a press that turns into
// a drag opens nothing.
class DraggableButton final : public engine::Script, public engine::ui::PointerHandler {
public:
    engine::Signal<>& OnClick() { return onClick_; }

    void Click();
    // Only the picture goes and comes back; the button stays where it is and can still be pressed.
    void ShowImage();
    void HideImage();

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    // The button is anchored at its canvas's lower-left corner, so the pointer's place on the canvas is its own.
    void OnDrag(const engine::ui::PointerEvent& event) override;
    void OnEndDrag(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::TypeBuilder<DraggableButton>& type);

protected:
    void OnCreated() override;

private:
    engine::ui::Image* image();
    void ListenToClicks();

    engine::Handle<engine::ui::Button> button_;
    engine::Handle<engine::ui::Image> image_;
    engine::Color imageStartColor_{1, 1, 1, 1};
    engine::Signal<> onClick_;
    engine::Connection click_;
};

// A handle on a panel's lower edge: dragging it moves that edge to the pointer.
class AnchorResizeHandle final : public engine::Script, public engine::ui::PointerHandler {
public:
    // The rectangle whose lower anchor follows the drag.
    engine::Handle<engine::ui::RectTransform> RectTransform;

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnDrag(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::TypeBuilder<AnchorResizeHandle>& type);
};

}  // namespace modules::devmenu::legacy
