/*
 * Turns each declared widget into a row of the panel. The Add methods share one path: Mount
 * instantiates the kind's template under widgetsParent and links the node to the widget, the
 * control is then filled from the widget's values and callbacks, and the outline is updated last.
 * Controls refer back to widgets only through weak pointers, so a row may outlive its content.
 * Beside the panel stand a floating button, which stops listening to clicks while it is dragged,
 * and a handle that moves a rectangle's lower anchor.
 */
#include "modules/devmenu/legacy/dev_menu.h"

#include <stdexcept>

#include "engine/render/canvas.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modules/devmenu/legacy/camera_utils_widget.h"
#include "modules/devmenu/legacy/ui_color_schemes_widget.h"
#include "modules/devmenu/legacy/ui_widgets.h"
#include "modules/devmenu/legacy/widgets.h"

namespace modules::devmenu::legacy {

namespace {

// A widget's callback as its control calls it: through the widget while the content that declared it lives, and
// not at all afterwards. An absent callback stays absent, so that a control calls only what it was given.
template <class Kind, class Owner, class... Args>
std::function<void(Args...)> WhileAlive(const std::shared_ptr<Kind>& widget,
                                        std::function<void(Args...)> Owner::*callback) {
    // Tested once, at mounting, while the member is read anew on each call: a callback replaced
    // later is the one that runs, but one first assigned after mounting is not called by this
    // control.
    if (!((*widget).*callback)) return {};
    return [weak = std::weak_ptr<Kind>(widget), callback](Args... args) {
        // The locked pointer keeps the widget alive until its callback returns, even if the
        // callback drops the content that owned it.
        if (auto live = weak.lock()) ((*live).*callback)(args...);
    };
}

}  // namespace

void DevMenu::Describe(engine::TypeBuilder<DevMenu>& type) {
    type.Name("DevMenu.Legacy.DevMenu").Base<engine::Script>();
    // Required() applies to the field named just before it. menuOpacityImage has none, which is
    // why Opacity tests it for null.
    type.Field("buttonClose", &DevMenu::buttonClose)
        .Required()
        .Field("widgetsParent", &DevMenu::widgetsParent)
        .Required()
        .Field("menuOpacityImage", &DevMenu::menuOpacityImage)
        .Field("buttonWidgetTemplate", &DevMenu::buttonWidgetTemplate)
        .Required()
        .Field("switchWidgetTemplate", &DevMenu::switchWidgetTemplate)
        .Required()
        .Field("colorWidgetTemplate", &DevMenu::colorWidgetTemplate)
        .Required()
        .Field("inputWidgetTemplate", &DevMenu::inputWidgetTemplate)
        .Required()
        .Field("tumblerWidgetTemplate", &DevMenu::tumblerWidgetTemplate)
        .Required()
        .Field("separatorWidgetTemplate", &DevMenu::separatorWidgetTemplate)
        .Required()
        .Field("sliderWidgetTemplate", &DevMenu::sliderWidgetTemplate)
        .Required()
        .Field("cameraUtilsWidgetTemplate", &DevMenu::cameraUtilsWidgetTemplate)
        .Required()
        .Field("colorSchemesWidgetTemplate", &DevMenu::colorSchemesWidgetTemplate)
        .Required()
        .Field("dropdownWidgetTemplate", &DevMenu::dropdownWidgetTemplate)
        .Required()
        .Field("radioButtonsWidgetTemplate", &DevMenu::radioButtonsWidgetTemplate)
        .Required();
}

void DevMenu::OnCreated() {
    // The panel does not hide itself: the click is passed on through onClose_, and DevCanvas,
    // which listens to it, switches the panel and the floating button together.
    closeClick_ = buttonClose->clicked().Connect([this] { OnCloseButtonClick(); });
}

void DevMenu::Opacity(float value) {
    engine::ui::Image* ground = menuOpacityImage.get();
    if (!ground) return;
    engine::Color color = ground->color();
    color.a = value;
    ground->SetColor(color);
}

// Callers name Control, since only Kind can be deduced from the arguments. Having no current
// resources, an address that loads nothing, a template that makes no node and a node without the
// Control script all end in the same exception.
template <class Control, class Kind>
Control& DevMenu::Mount(const std::string& address, Kind& widget) {
    engine::Resources* resources = engine::Resources::Current();
    const engine::Template* made = resources ? resources->Load<engine::Template>(address) : nullptr;
    engine::Node* node = made ? made->Instantiate(widgetsParent->world(), widgetsParent.get()) : nullptr;
    Control* control = node ? node->GetScript<Control>() : nullptr;
    if (!control) {
        // Without this a failed mount would leave a dead row in the column.
        if (node) node->Destroy();
        throw std::runtime_error("the developer menu's template " + address + " makes no control of its kind");
    }
    // Set only after the checks, so a failed mount leaves the widget's link as it was. Mounting a
    // widget again points the link at the newest row, while the earlier row stays in the column.
    widget.InstantiatedWidget = node;
    return *control;
}

void DevMenu::AddButton(const std::shared_ptr<ButtonWidget>& widget) {
    Mount<UIButtonWidget>(buttonWidgetTemplate, *widget)
        .Init(widget->Label, widget->Text, WhileAlive(widget, &ButtonWidget::OnClick));
    // Comes after Mount has linked the row and Init has filled it; the other Add methods keep this
    // order.
    widget->UpdateOutlineColor();
}

void DevMenu::AddColor(const std::shared_ptr<ColorWidget>& widget) {
    Mount<UIColorWidget>(colorWidgetTemplate, *widget)
        .Init(widget->Label, widget->CurrentColor, WhileAlive(widget, &ColorWidget::OnChange));
    widget->UpdateOutlineColor();
}

// The number kinds read the text before it reaches their callbacks.
void DevMenu::AddInputField(const std::shared_ptr<InputWidget>& widget) {
    // The text goes to ChangeValue whether or not the widget has a callback, so the lambda is
    // passed unconditionally; it makes the same weak check as WhileAlive.
    Mount<UIInputWidget>(inputWidgetTemplate, *widget)
        .Init(widget->Label, widget->defaultValue,
              [weak = std::weak_ptr<InputWidget>(widget)](const std::string& text) {
                  if (auto live = weak.lock()) live->ChangeValue(text);
              });
    widget->UpdateOutlineColor();
}

void DevMenu::AddSwitcher(const std::shared_ptr<SwitchWidget>& widget) {
    // The three callbacks are tested separately, so a switch that sets only OnIndexChange hands
    // over two empty ones.
    Mount<UISwitchWidget>(switchWidgetTemplate, *widget)
        .Init(widget->Label, widget->Items, widget->CurrentIndex, WhileAlive(widget, &SwitchWidget::OnValueChange),
              WhileAlive(widget, &SwitchWidget::OnIndexChange), WhileAlive(widget, &SwitchWidget::OnChange));
    widget->UpdateOutlineColor();
}

void DevMenu::AddTumbler(const std::shared_ptr<TumblerWidget>& widget) {
    Mount<UITumblerWidget>(tumblerWidgetTemplate, *widget)
        .Init(widget->Label, widget->IsOn, WhileAlive(widget, &TumblerWidget::OnChange));
    widget->UpdateOutlineColor();
}

void DevMenu::AddSeparator(const std::shared_ptr<SeparatorWidget>& widget) {
    // A separator reports nothing, so its label is filled directly and no callback is wrapped.
    Mount<UISeparatorWidget>(separatorWidgetTemplate, *widget).label->SetText(widget->Label);
    widget->UpdateOutlineColor();
}

void DevMenu::AddSlider(const std::shared_ptr<SliderWidget>& widget) {
    Mount<UISliderWidget>(sliderWidgetTemplate, *widget)
        .Init(widget->Label, widget->Value, widget->MinValue, widget->MaxValue,
              WhileAlive(widget, &SliderWidget::OnChange));
    widget->UpdateOutlineColor();
}

void DevMenu::AddCameraPreset(const std::shared_ptr<StaticCameraPresetWidget>& widget) {
    // Init takes nothing from the widget: the camera controls work on the scene's cameras and the
    // preset storage themselves.
    Mount<UICameraUtilsWidget>(cameraUtilsWidgetTemplate, *widget).Init();
    widget->UpdateOutlineColor();
}

void DevMenu::AddColorScheme(const std::shared_ptr<ColorSchemeWidget>& widget) {
    Mount<UIColorSchemesWidget>(colorSchemesWidgetTemplate, *widget)
        .Init(WhileAlive(widget, &ColorSchemeWidget::OnChange));
    widget->UpdateOutlineColor();
}

void DevMenu::AddDropdown(const std::shared_ptr<DropdownWidget>& widget) {
    Mount<UIDropdownWidget>(dropdownWidgetTemplate, *widget)
        .Init(widget->Label, widget->Options, WhileAlive(widget, &DropdownWidget::OnChange), widget->SelectedIndex);
    widget->UpdateOutlineColor();
}

void DevMenu::AddRadioButtons(const std::shared_ptr<RadioButtonsWidget>& widget) {
    Mount<UIRadioButtonsWidget>(radioButtonsWidgetTemplate, *widget)
        .Init(widget->Label, widget->Options, WhileAlive(widget, &RadioButtonsWidget::OnChange), widget->SelectedIndex);
    widget->UpdateOutlineColor();
}

void DraggableButton::Describe(engine::TypeBuilder<DraggableButton>& type) {
    type.Name("DevMenu.Legacy.DraggableButton").Base<engine::Script>();
}

void DraggableButton::OnCreated() {
    // Remembered before any HideImage can overwrite it, as this is the colour ShowImage restores.
    // Without a picture the default opaque white stays.
    if (engine::ui::Image* picture = image()) imageStartColor_ = picture->color();
    button_ = node().GetScript<engine::ui::Button>();
    ListenToClicks();
}

// Used at creation and again after each drag. The connection is kept in click_ so that OnDrag can
// cut it; with no button on the node nothing is connected.
void DraggableButton::ListenToClicks() {
    if (engine::ui::Button* pressed = button_.get()) click_ = pressed->clicked().Connect([this] { Click(); });
}

void DraggableButton::Click() { onClick_.Emit(); }

// Looks the picture up on first use and again whenever the handle is empty; the result may be
// null, so callers test it.
engine::ui::Image* DraggableButton::image() {
    if (!image_) image_ = node().GetScript<engine::ui::Image>();
    return image_.get();
}

void DraggableButton::ShowImage() {
    if (engine::ui::Image* picture = image()) picture->SetColor(imageStartColor_);
}

void DraggableButton::HideImage() {
    if (engine::ui::Image* picture = image()) picture->SetColor({0, 0, 0, 0});
}

void DraggableButton::OnDrag(const engine::ui::PointerEvent& event) {
    if (auto* rect = node().GetScript<engine::ui::RectTransform>()) rect->SetAnchoredPosition(event.canvasPosition);
    // Otherwise the release that ends a drag could count as a click and open the menu. OnEndDrag
    // connects the button again.
    click_.Disconnect();
}

void DraggableButton::OnEndDrag(const engine::ui::PointerEvent&) { ListenToClicks(); }

void AnchorResizeHandle::Describe(engine::TypeBuilder<AnchorResizeHandle>& type) {
    type.Name("DevMenu.Legacy.AnchorResizeHandle").Base<engine::Script>();
    type.Field("RectTransform", &AnchorResizeHandle::RectTransform).Required();
}

void AnchorResizeHandle::OnDrag(const engine::ui::PointerEvent& event) {
    const engine::Canvas* canvas = nullptr;
    // Climbs from this node towards the root and stops at the nearest canvas, which may be on the
    // node itself.
    for (engine::Node* at = &node(); at && !canvas; at = at->parent()) canvas = at->GetScript<engine::Canvas>();
    // The height is a divisor below, so a canvas without height ends the drag here.
    if (!canvas || canvas->size().y <= 0) return;
    // The anchor is a fraction of the canvas height: a pointer at y = 270 on a canvas 1080 high
    // gives 0.25. The horizontal anchor is passed back unchanged.
    RectTransform->SetAnchorMin({RectTransform->anchorMin().x, event.canvasPosition.y / canvas->size().y});
}

}  // namespace modules::devmenu::legacy
