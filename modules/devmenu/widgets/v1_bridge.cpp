/*
 * Turns one call per widget into a filled model in the developer menu. A typical call makes the
 * model, sets its label and starting value, connects the caller's handler and only then passes the
 * model to DevContent::AddWidget, whose answer goes back to the caller. Drop-down lists, radio
 * buttons and switches share the private Dropdown helper and differ in which signal of the model
 * their handler is connected to. The connections gather in handlers_, and devContent is the way
 * into the menu for the calls that add a widget.
 */
#include "modules/devmenu/widgets/v1_bridge.h"

#include "modules/devmenu/widgets/dev_content.h"

namespace modules::devmenu {

// The menu is fetched while this base is constructed, so the constructor of a derived class can
// already add widgets.
V1Bridge::V1Bridge() : devContent(&DevContent::Instance()) {}

// Defined here, where DevContent is a complete type; the header only declares it. Members go in
// reverse order, so handlers_ is released before devContent.
V1Bridge::~V1Bridge() = default;

std::shared_ptr<ButtonModel> V1Bridge::AddButtonWidget(std::string label, std::string text,
                                                       std::function<void()> callback, int tabIndex) {
    auto model = std::make_shared<ButtonModel>();
    model->Label(std::move(label));
    model->Button(std::move(text));
    // The signal belongs to the model, while the connection is kept by the bridge.
    handlers_.push_back(model->onClick.Connect(std::move(callback)));
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<ColorModel> V1Bridge::AddColorWidget(std::string label, engine::Color currentColor,
                                                     std::function<void(engine::Color)> onChange, int tabIndex) {
    auto model = std::make_shared<ColorModel>();
    model->Label(std::move(label));
    // The starting colour calls no handler: none is connected yet, and a model without a view
    // emits nothing.
    model->Value(currentColor);
    handlers_.push_back(model->onChange.Connect(std::move(onChange)));
    return devContent->AddWidget(model, tabIndex);
}

// Only builds the model. The caller still has to connect a handler to the signal that fits and add
// the model to a tab; the selected index is not checked against the options here.
std::shared_ptr<DropdownModel> V1Bridge::Dropdown(std::string label, std::vector<std::string> options, int selected) {
    auto model = std::make_shared<DropdownModel>();
    model->Label(std::move(label));
    model->Options(std::move(options));
    model->Value(selected);
    return model;
}

std::shared_ptr<DropdownModel> V1Bridge::AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                           std::function<void(int)> onChange, int selected,
                                                           int tabIndex) {
    auto model = Dropdown(std::move(label), std::move(options), selected);
    // The handler hears only of indexes inside the list: with three options 0 to 2 reach it, while
    // -1 or 3 is shown as no choice.
    handlers_.push_back(model->onIndexChange.Connect(std::move(onChange)));
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<DropdownModel> V1Bridge::AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                               std::function<void(int)> onChange, int selected,
                                                               int tabIndex) {
    return AddDropdownWidget(std::move(label), std::move(options), std::move(onChange), selected, tabIndex);
}

// No starting text is taken, so the model begins with its own default; the two number inputs below
// do the same.
std::shared_ptr<InputModel> V1Bridge::AddInputWidget(std::string label,
                                                     std::function<void(const std::string&)> setValue, int tabIndex) {
    auto model = std::make_shared<InputModel>();
    model->Label(std::move(label));
    handlers_.push_back(model->onChange.Connect(std::move(setValue)));
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<IntInputModel> V1Bridge::AddInputIntWidget(std::string label, std::function<void(int)> setValue,
                                                           int tabIndex) {
    auto model = std::make_shared<IntInputModel>();
    model->Label(std::move(label));
    handlers_.push_back(model->onChange.Connect(std::move(setValue)));
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<FloatInputModel> V1Bridge::AddInputFloatWidget(std::string label, std::function<void(float)> setValue,
                                                               int tabIndex) {
    auto model = std::make_shared<FloatInputModel>();
    model->Label(std::move(label));
    handlers_.push_back(model->onChange.Connect(std::move(setValue)));
    return devContent->AddWidget(model, tabIndex);
}

// The handler's parameters choose among the three overloads: std::function accepts only what can
// be called with its own arguments, so a lambda taking a const std::string& fits this one alone.
std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                         int currentIndex,
                                                         std::function<void(const std::string&)> onValueChange,
                                                         int tabIndex) {
    auto model = Dropdown(std::move(label), std::move(items), currentIndex);
    // onChange carries the index and the option's text; the wrapper keeps its own copy of the
    // handler and passes on the text only.
    handlers_.push_back(
        model->onChange.Connect([onValueChange](int, const std::string& value) { onValueChange(value); }));
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                         int currentIndex, std::function<void(int)> onIndexChange,
                                                         int tabIndex) {
    // The index and the handler change places here: a switch takes the index first, a drop-down
    // list the handler.
    return AddDropdownWidget(std::move(label), std::move(items), std::move(onIndexChange), currentIndex, tabIndex);
}

std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                         int currentIndex,
                                                         std::function<void(int, const std::string&)> onChange,
                                                         int tabIndex) {
    auto model = Dropdown(std::move(label), std::move(items), currentIndex);
    handlers_.push_back(model->onChange.Connect(std::move(onChange)));
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<TumblerModel> V1Bridge::AddTumblerWidget(std::string label, bool isOn,
                                                         std::function<void(bool)> onChange, int tabIndex) {
    auto model = std::make_shared<TumblerModel>();
    model->Label(std::move(label));
    model->Value(isOn);
    handlers_.push_back(model->onChange.Connect(std::move(onChange)));
    return devContent->AddWidget(model, tabIndex);
}

// This widget takes no handler, so nothing is added to handlers_.
std::shared_ptr<ColorSchemeModel> V1Bridge::AddColorSchemeWidget(int tabIndex) {
    return devContent->AddWidget(std::make_shared<ColorSchemeModel>(), tabIndex);
}

std::shared_ptr<SeparatorModel> V1Bridge::AddSeparator(std::string label, int tabIndex) {
    auto model = std::make_shared<SeparatorModel>();
    model->Label(std::move(label));
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<SliderModel> V1Bridge::AddSlider(std::string label, float value, float minValue, float maxValue,
                                                 std::function<void(float)> onChange, int tabIndex) {
    auto model = std::make_shared<SliderModel>();
    model->Label(std::move(label));
    // A new model has no view, so these three calls store their numbers without sending a value or
    // a range to a control.
    model->Value(value);
    model->Max(maxValue);
    model->Min(minValue);
    handlers_.push_back(model->onChange.Connect(std::move(onChange)));
    return devContent->AddWidget(model, tabIndex);
}

}  // namespace modules::devmenu
