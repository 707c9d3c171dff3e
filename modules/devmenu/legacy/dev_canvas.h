#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/script.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class UiSystem;
}

namespace modules::devmenu::legacy {

class BaseDevContent;
class DevMenu;
class DraggableButton;

// The older developer menu's canvas over the game: the floating button that opens the panel, and the panel. There
// is one at a time, made from its template the first time it is asked for and again after a scene change has
// destroyed it. Four fingers lifted together also open the panel.
class DevCanvas final : public engine::Script {
public:
    static constexpr std::string_view kTemplate = "Prefabs/DevMenu/Legacy/DevCanvas";

    // One live copy of a template, made when it is asked for and none is alive.
    template <class T>
    class ResourceInstance {
    public:
        explicit ResourceInstance(std::string address) : path(std::move(address)) {}

        // The template's address.
        const std::string path;
        // Makes the copy when there is none alive.
        void Instantiate();
        // The script of the live copy, made first when needed.
        T& Instance();

    private:
        engine::Handle<T> instance_;
    };

    explicit DevCanvas(engine::ui::UiSystem& ui);
    ~DevCanvas() override;

    // Set in the template.
    engine::Handle<DraggableButton> buttonDevMenu;
    engine::Handle<DevMenu> devMenu;

    // The canvas of the game.
    static ResourceInstance<DevCanvas>& Canvas();
    // Raised as the panel is shown (true) and hidden (false).
    static engine::Signal<bool>& OnDevContentEnable();

    // Shows or hides the panel, and the floating button the other way.
    void ChangeDevMenuVisibility(bool visible);

    static void Describe(engine::TypeBuilder<DevCanvas>& type);

protected:
    void OnCreated() override;
    void OnLateUpdate() override;

private:
    engine::Handle<engine::ui::UiSystem> ui_;
    std::vector<engine::Connection> connections_;
};

// Builds the older menu for a content and hides it.
class DevMenuManager {
public:
    // Mounts every widget of the content on the panel, in order, making the canvas first when there is none; twice
    // mounts them twice.
    static void Initialize(BaseDevContent& content);
    // Makes the canvas first when there is none.
    static void HideDevMenu();
};

}  // namespace modules::devmenu::legacy
