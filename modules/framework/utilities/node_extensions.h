#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace modules::general {

// Finding scripts around a node, as views look up their parts.
class GameObjectExtension {
public:
    // The node's own T, else the first one below it, depth first in child order, inactive nodes included.
    template <class T>
    static T* FindComponentInChildren(const engine::Node* node) {
        return node ? node->GetScriptInChildren<T>(/*includeInactive=*/true) : nullptr;
    }
    // The first T of the node and of each node below it, depth first, inactive included, appended to the list.
    template <class T>
    static void FindComponentsInChildren(const engine::Node* node, std::vector<T*>& list) {
        if (!node) return;
        if (auto* own = node->GetScript<T>()) list.push_back(own);
        for (std::size_t i = 0; i < node->childCount(); ++i) FindComponentsInChildren(&node->child(i), list);
    }
    // The first T on the node or above it, nearest first.
    template <class T>
    static T* FindComponentInParent(const engine::Node* node) {
        for (; node; node = node->parent()) {
            if (auto* found = node->GetScript<T>()) return found;
        }
        return nullptr;
    }
    // Only above the node, and only on nodes active in the hierarchy.
    template <class T>
    static T* GetComponentOnlyInParent(const engine::Node* node) {
        for (const engine::Node* up = node ? node->parent() : nullptr; up; up = up->parent()) {
            if (!up->activeInHierarchy()) continue;
            if (auto* found = up->GetScript<T>()) return found;
        }
        return nullptr;
    }
    // The held T while it lives, else the node's own, added when it has none; the holder keeps the answer.
    template <class T>
    static T& GetRequiredComponent(engine::Node& node, engine::Handle<T>& reference) {
        if (auto* held = reference.get()) return *held;
        T* found = node.GetScript<T>();
        if (!found) found = &node.AddScript<T>();
        reference = engine::Handle<T>(found);
        return *found;
    }
    // The node's T or an active descendant's.
    template <class T>
    static bool TryGetComponentInChildren(const engine::Node& node, T*& component) {
        component = node.GetScriptInChildren<T>(/*includeInactive=*/false);
        return component != nullptr;
    }
    // Puts every collider of the node and of everything below it, inactive ones too, on a physics layer.
    static void SetLayerRecursively(engine::Node& node, int layer);
    // Puts the sprites, lines, trails and canvases of the node and everything below it on a sorting layer, and at an
    // order within it when one is given.
    static void SetSortingLayerRecursively(engine::Node& node, int sortingLayer,
                                           std::optional<int> order = std::nullopt);
    // Draws the sprites, lines and trails of the node and of every node below it (inactive ones too) into the picture
    // at once, through the main camera and over what is drawn so far: each part at `position` plus its offset from the
    // node, turned by `rotation` after its own turn and scaled by `scale` times its own scale. It keeps its lists
    // between calls, so that drawing allocates nothing once they have grown.
    static void Render(engine::Node& node, engine::Vec3 position, engine::Quat rotation,
                       engine::Vec3 scale = {1, 1, 1});
    // Every T in the world: under the persistent root and in every loaded scene, inactive nodes included.
    template <class T>
    static std::vector<T*> GetAllObjectsInScene(const engine::World& world) {
        std::vector<T*> found = world.persistentRoot().GetScriptsInChildren<T>(/*includeInactive=*/true);
        for (const std::string& name : world.sceneNames()) {
            if (const engine::Node* scene = world.scene(name)) {
                for (T* script : scene->GetScriptsInChildren<T>(/*includeInactive=*/true)) found.push_back(script);
            }
        }
        return found;
    }
};

// Resetting and removing nodes.
class EngineClassesExtension {
public:
    // Stretches an interface node over its whole parent: anchors at the corners, no offsets, unit scale. A node
    // without a rectangle is left alone.
    static void FillParent(engine::Node& node);
    // Destroyed at the end of the frame.
    static void SafeDestroy(engine::Node* node) {
        if (node) node->Destroy();
    }
    static void LocalReset(engine::Node& node, float z = 0);
    static void GlobalReset(engine::Node& node, float z = 0);
    // A local scale that gives the node that world scale under its parents.
    static void SetGlobalScale(engine::Node& node, engine::Vec3 scale);
    // A copy of the template at that address under the parent; none (reported by the resources) when there is none.
    static engine::Node* Instantiate(engine::World& world, std::string_view address, engine::Node* parent);
    // The first active T of a loaded scene, else the first one there at all; none when the scene is not loaded.
    template <class T>
    static T* GetRootComponent(const engine::World& world, std::string_view sceneName) {
        const engine::Node* scene = SceneRoot(world, sceneName);
        if (!scene) return nullptr;
        if (T* active = scene->GetScriptInChildren<T>(/*includeInactive=*/false)) return active;
        return scene->GetScriptInChildren<T>(/*includeInactive=*/true);
    }

private:
    static const engine::Node* SceneRoot(const engine::World& world, std::string_view sceneName);
};

class ObjectExtension {
public:
    // None, or an object that has been destroyed.
    template <class T>
    static bool IsNull(const engine::Handle<T>& object) {
        return !object;
    }
};

// A cancellation source as the store creates one when it starts.
class EngineCancellationTokenSource : public engine::CancellationSource {};

}  // namespace modules::general
