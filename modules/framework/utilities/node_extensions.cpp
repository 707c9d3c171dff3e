#include "modules/framework/utilities/node_extensions.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/render/canvas.h"
#include "engine/render/world_renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "modules/framework/utilities/color_extensions.h"

namespace modules::general {

void GameObjectExtension::SetLayerRecursively(engine::Node& node, int layer) {
    for (auto* collider : node.GetScriptsInChildren<engine::Collider>(/*includeInactive=*/true)) collider->SetLayer(layer);
}

void GameObjectExtension::SetSortingLayerRecursively(engine::Node& node, int sortingLayer, std::optional<int> order) {
    for (auto* renderer : node.GetScriptsInChildren<engine::WorldRenderer>(/*includeInactive=*/true)) {
        renderer->SetSortingLayer(sortingLayer);
        if (order) renderer->SetOrderInLayer(*order);
    }
    for (auto* canvas : node.GetScriptsInChildren<engine::Canvas>(/*includeInactive=*/true)) {
        canvas->SetSortingLayer(sortingLayer);
        if (order) canvas->SetSortingOrder(*order);
    }
}

void EngineClassesExtension::FillParent(engine::Node& node) {
    auto* rect = node.GetScript<engine::ui::RectTransform>();
    if (!rect) return;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    node.SetLocalScale({1, 1, 1});
}

void EngineClassesExtension::LocalReset(engine::Node& node, float z) {
    node.SetLocalPosition({0, 0, z});
    node.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    node.SetLocalScale({1, 1, 1});
}

void EngineClassesExtension::GlobalReset(engine::Node& node, float z) {
    node.SetPosition({0, 0, z});
    node.SetRotation(engine::Quat(1, 0, 0, 0));
    SetGlobalScale(node, {1, 1, 1});
}

void EngineClassesExtension::SetGlobalScale(engine::Node& node, engine::Vec3 scale) {
    node.SetLocalScale({1, 1, 1});
    const engine::Vec3 world = node.lossyScale();
    auto divisor = [](float w) {
        return ColorExtension::Approximately(w, 0) ? std::numeric_limits<float>::denorm_min() : w;
    };
    node.SetLocalScale({scale.x / divisor(world.x), scale.y / divisor(world.y), scale.z / divisor(world.z)});
}

engine::Node* EngineClassesExtension::Instantiate(engine::World& world, std::string_view address, engine::Node* parent) {
    auto* resources = engine::Resources::Current();
    if (!resources) return nullptr;
    const auto* prefab = resources->Load<engine::Template>(address);
    return prefab ? prefab->Instantiate(world, parent) : nullptr;
}

const engine::Node* EngineClassesExtension::SceneRoot(const engine::World& world, std::string_view sceneName) {
    return world.scene(sceneName);
}

}  // namespace modules::general
