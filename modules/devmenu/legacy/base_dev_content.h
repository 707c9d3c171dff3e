#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/node.h"
#include "modules/devmenu/legacy/widgets.h"

namespace modules::devmenu::legacy {

// What the older developer menu shows: content declares its widgets in code, one adding call each with the handler
// that hears the user, and DevMenuManager::Initialize mounts them on the menu in the order declared. Every content
// starts with the menu's transparency slider. The values live in the controls; nothing is saved.
class BaseDevContent {
public:
    BaseDevContent();
    virtual ~BaseDevContent();
    BaseDevContent(const BaseDevContent&) = delete;
    BaseDevContent& operator=(const BaseDevContent&) = delete;

    // Shows (true) or hides (false) the floating button's picture on every canvas.
    static engine::Signal<bool>& OnChangeDebugButtonVisibility();
    // Carries a new opacity of the panel to every canvas.
    static engine::Signal<float>& OnChangeMenuOpacity();

    const std::vector<std::shared_ptr<Widget>>& Widgets() const { return widgets_; }
    // The mounted control of type T of the first widget of that name (only drop-down lists have one), or null when
    // there is none or it is not mounted.
    template <class T>
    T* GetWidget(const std::string& instanceName) const;

    // Each adds one widget and answers the content, so calls chain.
    BaseDevContent& AddButtonWidget(std::string label, std::string text, std::function<void()> onClick);
    BaseDevContent& AddColorWidget(std::string label, engine::Color currentColor,
                                   std::function<void(engine::Color)> onChange = {});
    BaseDevContent& AddDropdownWidget(std::string label, std::vector<std::string> options,
                                      std::function<void(int)> onChange, int selected, std::string widgetName);
    BaseDevContent& AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                          std::function<void(int)> onChange, int selected);
    BaseDevContent& AddInputWidget(std::string label, std::function<void(const std::string&)> setValue = {});
    BaseDevContent& AddInputWidget(std::string label, std::string defaultText,
                                   std::function<void(const std::string&)> setValue = {});
    BaseDevContent& AddInputIntWidget(std::string label, std::function<void(int)> setValue);
    BaseDevContent& AddInputIntWidget(std::string label, int defaultValue, std::function<void(int)> setValue);
    BaseDevContent& AddInputFloatWidget(std::string label, std::function<void(float)> setValue);
    BaseDevContent& AddInputFloatWidget(std::string label, float defaultValue, std::function<void(float)> setValue);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    std::function<void(const std::string&)> onValueChange);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    std::function<void(int)> onIndexChange);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    std::function<void(int, const std::string&)> onChange);
    BaseDevContent& AddTumblerWidget(std::string label, bool isOn, std::function<void(bool)> onChange);
    BaseDevContent& AddColorSchemeWidget(std::function<void(engine::Color, int)> onChange = {});
    BaseDevContent& AddStaticCameraPresetsWidget();
    BaseDevContent& AddSeparator(std::string label);
    BaseDevContent& AddSlider(std::string label, float value, float minValue, float maxValue,
                              std::function<void(float)> onChange);

    // Outlines every mounted widget's words anew, in order.
    virtual void DevMenuSettings_OnOutlineColorChanged();
    // The transparency slider's handler.
    virtual void ChangeMenuOpacity(float value);
    // The panel was shown (true) or hidden (false); content may react.
    virtual void DevCanvas_OnDevContentEnable(bool isShowing);

private:
    template <class Kind, class... Args>
    BaseDevContent& Add(Args&&... args);

    std::vector<std::shared_ptr<Widget>> widgets_;
    engine::Connection contentEnable_;
    engine::Connection outlineChanged_;
};

// Content of a game's own test scene: unlocking everything, the interface switched off and on, and the background
// chosen by name or tinted, ahead of the game's own settings.
class OptionalDevContent : public BaseDevContent {
public:
    OptionalDevContent(std::vector<std::string> backgrounds, int currentIndex, engine::Color currentColor);

    virtual void OnUnlockAll() = 0;
    virtual void OnChangeUIUX(bool isActive) = 0;
    virtual void OnChangeBackground(const std::string& backgroundName) = 0;
    virtual void OnChangeBackgroundColor(engine::Color backgroundColor) = 0;
};

template <class T>
T* BaseDevContent::GetWidget(const std::string& instanceName) const {
    for (const auto& widget : widgets_) {
        if (widget && widget->InstanceName() == instanceName) {
            engine::Node* mounted = widget->InstantiatedWidget.get();
            return mounted ? mounted->GetScript<T>() : nullptr;
        }
    }
    return nullptr;
}

}  // namespace modules::devmenu::legacy
