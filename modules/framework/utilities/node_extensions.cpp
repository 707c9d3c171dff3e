/*
 * Applies layers, sorting, transform resets and immediate drawing to nodes, mostly by collecting
 * the scripts of a whole subtree and changing each one. Immediate drawing gathers the parts into a
 * shared scratch list, moves their items from where the nodes stand to the requested place, and
 * submits the list once. The global reset builds on the world-scale setter, which divides out the
 * scale inherited from the parents.
 */
#include "modules/framework/utilities/node_extensions.h"

#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/collider.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/world_renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "modules/framework/utilities/value_extensions.h"

namespace modules::general {

void GameObjectExtension::SetLayerRecursively(engine::Node& node, int layer) {
    for (auto* collider : node.GetScriptsInChildren<engine::Collider>(/*includeInactive=*/true))
        collider->SetLayer(layer);
}

namespace {

// The drawing parts found and the list they are gathered into, kept from one immediate drawing to the next.
struct ImmediateDrawing {
    std::vector<engine::WorldRenderer*> parts;
    engine::DrawList list;
};

// One scratch serves every call, so Render must not run on two threads at once or be entered again
// while a part submits.
ImmediateDrawing& Scratch() {
    static ImmediateDrawing scratch;
    return scratch;
}

}  // namespace

void GameObjectExtension::Render(engine::Node& node, engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) {
    ImmediateDrawing& scratch = Scratch();
    // The search only appends, so parts of the previous call must go first; clearing a vector
    // keeps its capacity.
    scratch.parts.clear();
    FindComponentsInChildren(&node, scratch.parts);
    if (scratch.parts.empty()) return;
    scratch.list.Clear();
    const engine::Vec3 origin = node.position();
    for (engine::WorldRenderer* part : scratch.parts) {
        // Marks where this part's items begin, so that its matrix is not applied to those of
        // earlier parts.
        const std::size_t first = scratch.list.items().size();
        part->Submit(scratch.list, -1);
        const engine::Node& at = part->node();
        // The offset from the node is neither turned nor scaled by the arguments. With the node at
        // x = 10, a part at x = 12 and a position of x = 0, the part lands at x = 2.
        const glm::mat4 placed = glm::translate(glm::mat4(1), position + (at.position() - origin)) *
                                 glm::mat4_cast(rotation * at.rotation()) *
                                 glm::scale(glm::mat4(1), scale * at.lossyScale());
        // The inverse takes the items from their present world place back to the part's own space,
        // and the new placement is applied after it.
        scratch.list.TransformItems(first, placed * glm::inverse(at.localToWorld()));
    }
    // The first part's graphics draws the whole list, so all parts are expected to share it.
    scratch.parts.front()->graphics().DrawImmediate(scratch.list);
}

void GameObjectExtension::SetSortingLayerRecursively(engine::Node& node, int sortingLayer, std::optional<int> order) {
    for (auto* renderer : node.GetScriptsInChildren<engine::WorldRenderer>(/*includeInactive=*/true)) {
        renderer->SetSortingLayer(sortingLayer);
        // Without an order, each renderer keeps its own, which preserves how the parts overlap.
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
    // The first argument is w, so this is the identity rotation.
    node.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    node.SetLocalScale({1, 1, 1});
}

void EngineClassesExtension::GlobalReset(engine::Node& node, float z) {
    node.SetPosition({0, 0, z});
    node.SetRotation(engine::Quat(1, 0, 0, 0));
    SetGlobalScale(node, {1, 1, 1});
}

void EngineClassesExtension::SetGlobalScale(engine::Node& node, engine::Vec3 scale) {
    // With a unit local scale, the world scale read next is what the parents contribute. Under a
    // parent scaled by 2, asking for 3 sets a local scale of 1.5.
    node.SetLocalScale({1, 1, 1});
    const engine::Vec3 world = node.lossyScale();
    auto divisor = [](float w) {
        return NumericExtension::Approximately(w, 0) ? std::numeric_limits<float>::denorm_min() : w;
    };
    node.SetLocalScale({scale.x / divisor(world.x), scale.y / divisor(world.y), scale.z / divisor(world.z)});
}

engine::Node* EngineClassesExtension::Instantiate(engine::World& world, std::string_view address,
                                                  engine::Node* parent) {
    auto* resources = engine::Resources::Current();
    if (!resources) return nullptr;
    const auto* prefab = resources->Load<engine::Template>(address);
    return prefab ? prefab->Instantiate(world, parent) : nullptr;
}

const engine::Node* EngineClassesExtension::SceneRoot(const engine::World& world, std::string_view sceneName) {
    return world.scene(sceneName);
}

}  // namespace modules::general
