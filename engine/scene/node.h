#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {

class World;

// A thing in the game's scene: a car, a wheel, a button, a screen. It has a name, a place in a tree (a parent and
// children in order, which is also the draw order of a canvas), a transform relative to its parent, an active flag
// and the scripts that give it behaviour. A node is owned by its parent (the top nodes of a scene by the scene);
// everyone else holds Handle<Node>. Destroying one takes effect at the end of the frame, children and scripts with
// it, so that code running in the same frame still sees a whole node.
class Node final : public Trackable {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& world() const { return *world_; }
    Handle<Node> handle() { return Handle<Node>(this); }

    // --- place in the tree

    // The node above this one, or nullptr at the top of a scene (or of the persistent root).
    Node* parent() const;
    // Moves the node under `parent`, last among its children; nullptr moves it to the top of the scene it is in (or
    // of the persistent root). With worldPositionStays the node keeps where it is in the world (position, rotation and
    // scale), otherwise it keeps its local transform. Parenting a node under itself or its own descendant throws.
    void SetParent(Node* parent, bool worldPositionStays = true);
    // A new empty child, last in order.
    Node& AddChild(std::string name);

    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const;
    int siblingIndex() const;
    // Moves the node among its siblings; an index past either end puts it first or last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The descendant at a path of child names, "a/b/c", inactive ones too; the first match in child order at each
    // step; nullptr if there is none. An empty path names this node.
    Node* Find(std::string_view path) const;
    // True for this node and every node below it.
    bool IsSelfOrDescendantOf(const Node& ancestor) const;
    // The name of the scene the node is in, or "" under the persistent root.
    const std::string& sceneName() const;
    // The names from the scene's top node down to this one, joined with "/", for logs and tools.
    std::string path() const;

    // --- activity

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every node above it too; only such nodes run their scripts.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- transform (x right, y up, z away from the camera)

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);

    Vec3 position() const;
    void SetPosition(Vec3 position);
    Quat rotation() const;
    void SetRotation(Quat rotation);
    // The scale the node has in the world, read from its world matrix; exact unless a rotated parent is scaled
    // unevenly, where the world holds a shear that no scale can express.
    Vec3 lossyScale() const;
    const glm::mat4& localToWorld() const;
    // Changes whenever the node's world transform may have changed (its own or an ancestor's), so that a subsystem
    // that mirrors nodes (physics bodies) can tell which moved.
    std::uint64_t transformVersion() const;

    // --- scripts, in the order they were added

    template <class T, class... Args>
    T& AddScript(Args&&... args) {
        return AddScript(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T& AddScript(std::unique_ptr<T> script) {
        T& added = *script;
        Attach(std::move(script), typeid(T), detail::ScriptHooks::PhasesOf<T>());
        return added;
    }

    std::size_t scriptCount() const { return scripts_.size(); }
    Script& script(std::size_t index) const { return *scripts_.at(index); }

    // The first script of this node that is a T (a class or an interface), skipping those being destroyed.
    template <class T>
    T* GetScript() const {
        for (const auto& script : scripts_) {
            if (auto* found = Match<T>(*script)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetScripts() const {
        std::vector<T*> found;
        for (const auto& script : scripts_) {
            if (auto* match = Match<T>(*script)) found.push_back(match);
        }
        return found;
    }
    // This node first, then its descendants depth-first in child order; inactive nodes only if asked.
    template <class T>
    T* GetScriptInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const Node& node) {
            found = node.GetScript<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetScriptsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit(includeInactive, [&](const Node& node) {
            for (const auto& script : node.scripts_) {
                if (auto* match = Match<T>(*script)) found.push_back(match);
            }
            return true;
        });
        return found;
    }

    // --- life

    // Destroys the node, its children and their scripts at the end of the frame; from now on none of them gets a
    // per-frame hook. Destroying it again does nothing.
    void Destroy();
    bool destroying() const { return destroying_; }

    // Tells every script of this node and its descendants (inactive ones too) that the node was taken from, or
    // returned to, a pool of reusable objects.
    void BroadcastTakenFromPool();
    void BroadcastReturnedToPool();

private:
    friend class World;
    friend class Script;

    Node(World& world, std::string name);

    template <class T>
    static T* Match(Script& script) {
        return script.destroying() ? nullptr : dynamic_cast<T*>(&script);
    }
    // Calls `visit` on this node and its descendants in depth-first order until it returns false.
    template <class Visitor>
    bool Visit(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (const auto& child : children_) {
            if (!child->Visit(includeInactive, visit)) return false;
        }
        return true;
    }

    // The scene's top node or the persistent root that this node is under.
    Node& Container() const;
    void Attach(std::unique_ptr<Script> script, const std::type_info& type, unsigned phases);
    void AdoptChild(std::unique_ptr<Node> child, std::size_t index);
    std::unique_ptr<Node> ReleaseFromParent();
    void RefreshActive();
    void MarkTransformDirty();
    void UpdateWorld() const;
    void PropagateDestroying();
    void CollectScripts(std::vector<Script*>& scripts) const;
    void Broadcast(Script::Hook hook);

    World* world_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Script>> scripts_;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable glm::mat4 localToWorld_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable std::uint64_t transformVersion_ = 0;
    mutable bool worldDirty_ = true;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;  // this node or one above it has been destroyed
};

}  // namespace engine
