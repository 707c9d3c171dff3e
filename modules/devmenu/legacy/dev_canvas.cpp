/*
 * Keeps one menu canvas at hand and switches between its panel and its floating button. Canvas()
 * holds a handle that Instance() fills from the template whenever no live copy is left, and
 * DevMenuManager goes through it to mount widgets or hide the panel. Opening and closing both pass
 * through ChangeDevMenuVisibility, which also tells listeners.
 */
#include "modules/devmenu/legacy/dev_canvas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_system.h"
#include "modules/devmenu/legacy/base_dev_content.h"
#include "modules/devmenu/legacy/dev_menu.h"
#include "modules/devmenu/legacy/widgets.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace modules::devmenu::legacy {

template <class T>
void DevCanvas::ResourceInstance<T>::Instantiate() {
    // The handle can still reach a node that is already being destroyed, so such a copy counts as
    // gone and a new one is made.
    if (T* live = instance_.get(); live && !live->node().destroying()) return;
    engine::World* world = general::SingletonWorld::Get();
    engine::Resources* resources = engine::Resources::Current();
    if (!world || !resources) throw std::logic_error("the developer menu is made only in a running game");
    const auto* made = resources->Load<engine::Template>(path);
    engine::Node* node = made ? made->Instantiate(*world) : nullptr;
    T* script = node ? node->GetScript<T>() : nullptr;
    if (!script) {
        // A node without the script is destroyed before the throw, so a wrong template leaves no
        // stray object in the world; instance_ changes only on success.
        if (node) node->Destroy();
        throw std::runtime_error("the developer menu's template " + path + " makes no canvas");
    }
    instance_ = script;
}

template <class T>
T& DevCanvas::ResourceInstance<T>::Instance() {
    Instantiate();
    return *instance_;
}

// The member templates are defined in this source file, so other sources can link only against the
// instantiation named here; another script type needs its own line.
template class DevCanvas::ResourceInstance<DevCanvas>;

DevCanvas::DevCanvas(engine::ui::UiSystem& ui) : ui_(&ui) {}

DevCanvas::~DevCanvas() = default;

void DevCanvas::Describe(engine::TypeBuilder<DevCanvas>& type) {
    type.Name("DevMenu.Legacy.DevCanvas").Base<engine::Script>();
    type.Field("buttonDevMenu", &DevCanvas::buttonDevMenu).Required().Field("devMenu", &DevCanvas::devMenu).Required();
}

DevCanvas::ResourceInstance<DevCanvas>& DevCanvas::Canvas() {
    // Only the address is stored on the first call; the canvas itself waits for Instance().
    static ResourceInstance<DevCanvas> canvas{std::string(kTemplate)};
    return canvas;
}

engine::Signal<bool>& DevCanvas::OnDevContentEnable() {
    static engine::Signal<bool> enabled;
    return enabled;
}

void DevCanvas::OnCreated() {
    connections_.push_back(buttonDevMenu->OnClick().Connect([this] { ChangeDevMenuVisibility(true); }));
    connections_.push_back(devMenu->OnClose().Connect([this] { ChangeDevMenuVisibility(false); }));
    connections_.push_back(BaseDevContent::OnChangeDebugButtonVisibility().Connect([this](bool visible) {
        if (visible) {
            buttonDevMenu->ShowImage();
        } else {
            buttonDevMenu->HideImage();
        }
    }));
    connections_.push_back(
        BaseDevContent::OnChangeMenuOpacity().Connect([this](float opacity) { devMenu->Opacity(opacity); }));
}

// Four fingers count only when all four leave the screen in the same frame.
void DevCanvas::OnLateUpdate() {
    const engine::Input& input = ui_->input();
    if (input.touchCount() != 4) return;
    const auto ended = std::ranges::count_if(
        input.touches(), [](const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Ended; });
    // A panel that is already open is left alone, so OnDevContentEnable is not raised again.
    if (ended == 4 && !devMenu->node().activeSelf()) ChangeDevMenuVisibility(true);
}

void DevCanvas::ChangeDevMenuVisibility(bool visible) {
    devMenu->node().SetActive(visible);
    buttonDevMenu->node().SetActive(!visible);
    // Emitted last, so listeners find both nodes already switched.
    OnDevContentEnable().Emit(visible);
}

void DevMenuManager::Initialize(BaseDevContent& content) {
    // Making the canvas can throw, and then no widget has been mounted yet.
    DevMenu& panel = *DevCanvas::Canvas().Instance().devMenu;
    for (const std::shared_ptr<Widget>& widget : content.Widgets()) widget->MountOn(panel);
}

void DevMenuManager::HideDevMenu() { DevCanvas::Canvas().Instance().ChangeDevMenuVisibility(false); }

}  // namespace modules::devmenu::legacy
