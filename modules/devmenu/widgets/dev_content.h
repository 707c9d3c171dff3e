#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/script.h"
#include "modules/devmenu/widgets/widget_models.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Image;
class UiSystem;
}  // namespace engine::ui

namespace modules::devmenu {

class Popup;
class TabsWidget;
class WidgetView;

// The developer menu: a panel of tabs over the game, full of widgets that change the running game. There is one per
// process, made from its template on first use and kept across scene loads; four fingers on the screen open it, F1
// under --debug opens and closes it, and its close button shuts it. Code adds a widget by handing it a model, which
// it shows with the kind's view in a tab. When its saving is switched on it restores each saved model's last value from
// ua_data.json in the data folder as the model is added, and writes them all back when it closes or the window loses
// focus.
class DevContent final : public engine::Script {
public:
    static constexpr std::string_view UaDataFilename = "ua_data.json";
    static constexpr std::string_view UaDataVersionKey = "appVersion";
    static constexpr std::string_view kDefaultTemplate = "Prefabs/DevMenu/DevMenu";

    explicit DevContent(engine::ui::UiSystem& ui);
    ~DevContent() override;

    // Set in the template.
    engine::Handle<engine::ui::Image> menuObject;
    engine::Handle<engine::ui::Image> tabsBackground;
    engine::Handle<TabsWidget> tabs;
    engine::Handle<Popup> popup;

    // The application's version, which the save file is kept for, and the folder it lies in; set once at start.
    static void UseApplication(std::string version, std::filesystem::path dataFolder);
    static const std::string& ApplicationVersion();
    // How the application starts again in place on its settings as they are; none where it cannot.
    static void UseRestart(std::function<void()> restart);
    // Asks for that restart after a tool cleared the settings, so that nothing the running game holds is written back
    // over them; false where there is none, and the player is told to restart.
    static bool RestartInPlace();
    // The menu, made from its template when there is none alive.
    static DevContent& Instance();
    // The live menu, or null.
    static DevContent* InstanceIfExists();
    // Only before the menu is made.
    static void SetMenuTemplatePath(std::string address);
    static bool IsSerializationEnabled();
    // Switching it on reads the save file at once (making the menu first).
    static void IsSerializationEnabled(bool enabled);
    static engine::Signal<bool>& OnActiveStateChanged();
    static engine::Signal<float>& OnMenuOpacityChanged();

    // Adds a model to a tab (the default tab for a negative index, tab 0 past the last) and answers it.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> model, int tabIndex = -1) {
        return std::static_pointer_cast<T>(Add(std::move(model), typeid(T), TabContainer(tabIndex)));
    }
    // Adds a model under a container of the menu; null when its kind has no view.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> model, engine::Node& container) {
        return std::static_pointer_cast<T>(Add(std::move(model), typeid(T), container));
    }
    // The same for a model whose kind is known only at run time.
    std::shared_ptr<WidgetModel> AddWidgetOfKind(std::shared_ptr<WidgetModel> model, const std::type_info& kind,
                                                 engine::Node& container) {
        return Add(std::move(model), kind, container);
    }
    void SetDefaultTabIndex(int tabIndex) { defaultTabIndex_ = tabIndex; }
    int defaultTabIndex() const { return defaultTabIndex_; }
    const std::vector<std::shared_ptr<WidgetModel>>& widgets() const { return widgets_; }
    const std::vector<engine::Handle<WidgetView>>& views() const { return views_; }

    bool IsActive() const;
    void SetActive(bool state);
    // The close button's handler.
    void Close() { SetActive(false); }

    // The slider of the menu's own opacity, the running build's information, and buttons that save and load the file.
    void AddTransparencySlider(int tabIndex = -1);
    void AddBuildInfoWidget(int tabIndex = -1);
    void AddSaveLoadButtons(int tabIndex = -1);
    // The opacity of the panel and the tab strip.
    void SetBackgroundAlpha(float alpha);

    void SaveData();
    void LoadData();
    void RemoveWidgets(const std::vector<std::string>& widgetIds);

    static void Describe(engine::TypeBuilder<DevContent>& type);

protected:
    void OnCreated() override;
    void OnLateUpdate() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnDestroyed() override;

private:
    engine::Node& TabContainer(int tabIndex);
    std::shared_ptr<WidgetModel> Add(std::shared_ptr<WidgetModel> model, const std::type_info& kind,
                                     engine::Node& container);
    void Populate(WidgetModel& model);
    void LoadUaData();
    void SaveUaData();

    engine::Handle<engine::ui::UiSystem> ui_;
    std::vector<engine::Handle<WidgetView>> views_;
    std::vector<std::shared_ptr<WidgetModel>> widgets_;
    int defaultTabIndex_ = 0;
    int nextIndexForId_ = 0;
    std::unique_ptr<nlohmann::ordered_json> serializedData_;
    std::vector<engine::Connection> connections_;
};

// A model whose value may be nothing: it stands in a group whose folded state means nothing, and its change handler
// hears both a change of the value and the group being opened or folded.
template <class T>
class NullableWidget {
public:
    NullableWidget(std::string label, bool nullAtStart, std::shared_ptr<T> widgetModel, std::function<void()> onChange,
                   int tabIndex = -1)
        : group(std::make_shared<WidgetGroupModel>()) {
        group->Label(std::move(label));
        group->IsCollapsed(nullAtStart);
        if (onChange) groupChanged_ = group->onChange.Connect([onChange](bool) { onChange(); });
        group = DevContent::Instance().AddWidget(group, tabIndex);
        if (onChange) valueChanged_ = widgetModel->onWidgetValueChanged.Connect(onChange);
        if (group) widget = group->AddWidget(std::move(widgetModel));
    }

    // The model, or null while the group is folded.
    std::shared_ptr<T> TryGetWidget() const { return group && !group->IsCollapsed() ? widget : nullptr; }

    std::shared_ptr<WidgetGroupModel> group;
    std::shared_ptr<T> widget;

private:
    engine::Connection groupChanged_;
    engine::Connection valueChanged_;
};

}  // namespace modules::devmenu
