/*
 * Builds the list of widgets a content shows and passes on what the user does with them. Each
 * adding call goes through Add, which constructs a widget of the right kind and appends it, so the
 * order of the calls is the order of the list. User input reaches the content through handlers
 * that hold `this`, while two outside signals, panel shown and outline colour changed, arrive
 * through connections made in the constructor. Opacity leaves through a static signal shared by
 * all contents.
 */
#include "modules/devmenu/legacy/base_dev_content.h"

#include "modules/devmenu/legacy/dev_canvas.h"
#include "modules/devmenu/legacy/dev_menu_settings.h"

namespace modules::devmenu::legacy {

BaseDevContent::BaseDevContent() {
    // Added before a derived constructor can run, so this slider is the first widget of every
    // content. The handler holds `this` and makes a virtual call, so an override of
    // ChangeMenuOpacity hears the slider; it also means the content must outlive any use of its
    // widgets' handlers.
    AddSlider("Прозрачность меню", 0, 0, 1, [this](float value) { ChangeMenuOpacity(value); });
    // Both connections are members declared after widgets_, and members are destroyed in reverse
    // order, so they go before the widgets that the outline handler walks through.
    contentEnable_ =
        DevCanvas::OnDevContentEnable().Connect([this](bool isShowing) { DevCanvas_OnDevContentEnable(isShowing); });
    outlineChanged_ =
        DevMenuSettings::OnOutlineColorChanged().Connect([this] { DevMenuSettings_OnOutlineColorChanged(); });
}

BaseDevContent::~BaseDevContent() = default;

// One signal for the whole program, built at the first call, so it can be connected to or emitted
// from any place without regard to the order in which static objects start.
engine::Signal<bool>& BaseDevContent::OnChangeDebugButtonVisibility() {
    static engine::Signal<bool> visibility;
    return visibility;
}

engine::Signal<float>& BaseDevContent::OnChangeMenuOpacity() {
    static engine::Signal<float> opacity;
    return opacity;
}

// Needs no null check, because Add is the only place that fills widgets_ and it stores what
// make_shared returns.
void BaseDevContent::DevMenuSettings_OnOutlineColorChanged() {
    for (const auto& widget : widgets_) widget->UpdateOutlineColor();
}

void BaseDevContent::ChangeMenuOpacity(float value) { OnChangeMenuOpacity().Emit(value); }

// Empty so that a content overrides it only when it cares; the connection is made for every
// content all the same.
void BaseDevContent::DevCanvas_OnDevContentEnable(bool) {}

// Defined here and not in the header, so it can be used only in this file: a new kind of widget
// needs its own adding method beside the others. The arguments are forwarded to the constructor of
// Kind, so their order must match that constructor and not the adding method.
template <class Kind, class... Args>
BaseDevContent& BaseDevContent::Add(Args&&... args) {
    widgets_.push_back(std::make_shared<Kind>(std::forward<Args>(args)...));
    return *this;
}

BaseDevContent& BaseDevContent::AddButtonWidget(std::string label, std::string text, std::function<void()> onClick) {
    return Add<ButtonWidget>(std::move(label), std::move(text), std::move(onClick));
}

BaseDevContent& BaseDevContent::AddColorWidget(std::string label, engine::Color currentColor,
                                               std::function<void(engine::Color)> onChange) {
    return Add<ColorWidget>(std::move(label), currentColor, std::move(onChange));
}

BaseDevContent& BaseDevContent::AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                  std::function<void(int)> onChange, int selected,
                                                  std::string widgetName) {
    // The name comes last in the adding call but first in the widget's constructor. GetWidget
    // stops at the first widget with a matching name, so two lists of one content need different
    // names if both are to be found.
    return Add<DropdownWidget>(std::move(widgetName), std::move(label), std::move(options), std::move(onChange),
                               selected);
}

BaseDevContent& BaseDevContent::AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                      std::function<void(int)> onChange, int selected) {
    return Add<RadioButtonsWidget>(std::move(label), std::move(options), std::move(onChange), selected);
}

BaseDevContent& BaseDevContent::AddInputWidget(std::string label, std::function<void(const std::string&)> setValue) {
    return Add<InputWidget>(std::move(label), std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputWidget(std::string label, std::string defaultText,
                                               std::function<void(const std::string&)> setValue) {
    return Add<InputWidget>(std::move(label), std::move(defaultText), std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputIntWidget(std::string label, std::function<void(int)> setValue) {
    return Add<InputIntWidget>(std::move(label), std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputIntWidget(std::string label, int defaultValue,
                                                  std::function<void(int)> setValue) {
    return Add<InputIntWidget>(std::move(label), defaultValue, std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(std::string label, std::function<void(float)> setValue) {
    return Add<InputFloatWidget>(std::move(label), std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(std::string label, float defaultValue,
                                                    std::function<void(float)> setValue) {
    return Add<InputFloatWidget>(std::move(label), defaultValue, std::move(setValue));
}

// The three overloads differ only in the handler, and the compiler picks by what it can be called
// with: a lambda taking an int hears the index, one taking a string hears the item, one taking
// both hears both. A null handler or a one-parameter lambda taking `auto` fits more than one
// overload and does not compile.
BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                                std::function<void(const std::string&)> onValueChange) {
    return Add<SwitchWidget>(std::move(label), std::move(items), currentIndex, std::move(onValueChange));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                                std::function<void(int)> onIndexChange) {
    return Add<SwitchWidget>(std::move(label), std::move(items), currentIndex, std::move(onIndexChange));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                                std::function<void(int, const std::string&)> onChange) {
    return Add<SwitchWidget>(std::move(label), std::move(items), currentIndex, std::move(onChange));
}

BaseDevContent& BaseDevContent::AddTumblerWidget(std::string label, bool isOn, std::function<void(bool)> onChange) {
    return Add<TumblerWidget>(std::move(label), isOn, std::move(onChange));
}

BaseDevContent& BaseDevContent::AddColorSchemeWidget(std::function<void(engine::Color, int)> onChange) {
    return Add<ColorSchemeWidget>(std::move(onChange));
}

BaseDevContent& BaseDevContent::AddStaticCameraPresetsWidget() { return Add<StaticCameraPresetWidget>(); }

BaseDevContent& BaseDevContent::AddSeparator(std::string label) { return Add<SeparatorWidget>(std::move(label)); }

BaseDevContent& BaseDevContent::AddSlider(std::string label, float value, float minValue, float maxValue,
                                          std::function<void(float)> onChange) {
    return Add<SliderWidget>(std::move(label), value, minValue, maxValue, std::move(onChange));
}

// The handlers call pure virtual methods, which is sound because they run only on later input,
// when the derived object is complete; calling one directly from this constructor would not reach
// the derived class. A derived constructor adds its own widgets after this one ends, so they land
// below the "Game settings" separator.
OptionalDevContent::OptionalDevContent(std::vector<std::string> backgrounds, int currentIndex,
                                       engine::Color currentColor) {
    AddButtonWidget("Unlock all", "UNLOCK", [this] { OnUnlockAll(); });
    AddTumblerWidget("UI/UX", true, [this](bool isActive) { OnChangeUIUX(isActive); });
    AddSwitchWidget(
        "Background", std::move(backgrounds), currentIndex,
        std::function<void(const std::string&)>([this](const std::string& name) { OnChangeBackground(name); }));
    AddColorWidget("BackgroundColor", currentColor, [this](engine::Color color) { OnChangeBackgroundColor(color); });
    AddSeparator("Game settings");
}

}  // namespace modules::devmenu::legacy
