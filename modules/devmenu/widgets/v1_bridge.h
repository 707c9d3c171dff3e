#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "modules/devmenu/widgets/widget_models.h"

namespace modules::devmenu {

class DevContent;

// Menu content written in the older style, one call per widget with its handler, carried out on the widget menu:
// each call builds the widget's model, hands the caller's handler to it, adds it to a tab (the menu's default tab for
// a negative index) and answers it. Content derives from it and makes its widgets as it is constructed; the handlers
// live as long as the content does.
class V1Bridge {
public:
    V1Bridge();
    virtual ~V1Bridge();
    V1Bridge(const V1Bridge&) = delete;
    V1Bridge& operator=(const V1Bridge&) = delete;

protected:
    std::shared_ptr<ButtonModel> AddButtonWidget(std::string label, std::string text, std::function<void()> callback,
                                                 int tabIndex = -1);
    std::shared_ptr<ColorModel> AddColorWidget(std::string label, engine::Color currentColor,
                                               std::function<void(engine::Color)> onChange, int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                     std::function<void(int)> onChange, int selected,
                                                     int tabIndex = -1);
    // Radio buttons are shown as a drop-down list.
    std::shared_ptr<DropdownModel> AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                         std::function<void(int)> onChange, int selected,
                                                         int tabIndex = -1);
    // The colour-scheme editor, under its fixed id.
    std::shared_ptr<ColorSchemeModel> AddColorSchemeWidget(int tabIndex = -1);
    // Camera presets are not offered in the widget menu: this adds nothing.
    void AddStaticCameraPresetsWidget() {}
    std::shared_ptr<InputModel> AddInputWidget(std::string label, std::function<void(const std::string&)> setValue,
                                               int tabIndex = -1);
    std::shared_ptr<IntInputModel> AddInputIntWidget(std::string label, std::function<void(int)> setValue,
                                                     int tabIndex = -1);
    std::shared_ptr<FloatInputModel> AddInputFloatWidget(std::string label, std::function<void(float)> setValue,
                                                         int tabIndex = -1);
    // Switches of every signature are shown as drop-down lists.
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                                   std::function<void(const std::string&)> onValueChange,
                                                   int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                                   std::function<void(int)> onIndexChange, int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                                   std::function<void(int, const std::string&)> onChange,
                                                   int tabIndex = -1);
    std::shared_ptr<TumblerModel> AddTumblerWidget(std::string label, bool isOn, std::function<void(bool)> onChange,
                                                   int tabIndex = -1);
    std::shared_ptr<SeparatorModel> AddSeparator(std::string label, int tabIndex = -1);
    // The value is stored before the range, as the older interface did.
    std::shared_ptr<SliderModel> AddSlider(std::string label, float value, float minValue, float maxValue,
                                           std::function<void(float)> onChange, int tabIndex = -1);

    engine::Handle<DevContent> devContent;

private:
    std::shared_ptr<DropdownModel> Dropdown(std::string label, std::vector<std::string> options, int selected);

    std::vector<engine::Connection> handlers_;
};

}  // namespace modules::devmenu
