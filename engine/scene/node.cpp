/*
 * Keeps the tree of nodes: a node owns its scripts and children through unique pointers and points
 * back at its parent. Three things depend on the ancestors: the world transform, computed when
 * read and cached behind a dirty flag, and the active and destroying states, pushed down to the
 * children when they change. A change of parent therefore has to renew all three, as SetParent
 * does. Directly below the world's root sit the containers (scene tops and the persistent root),
 * which parent() and path() leave out.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/world.h"

namespace engine {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) { ++world.nodeCount_; }

Node::~Node() {
    // Scripts go before the children, so the subtree still exists while they are destroyed. The
    // count is reached through world_, so the world's counter must outlive its nodes.
    scripts_.clear();
    children_.clear();
    --world_->nodeCount_;
}

// --- place in the tree

Node* Node::parent() const {
    // The world's own root, the persistent root and the scenes' top nodes are containers that nobody sees as a parent.
    const Node* root = world_->root_.get();
    // With root/Level/panel/title, title's parent is panel, but panel's is null, since Level is a
    // container.
    if (!parent_ || parent_ == root || parent_->parent_ == root) return nullptr;
    return parent_;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent_ || parent_ == world_->root_.get()) {
        throw std::logic_error("a scene or the persistent root has no parent to change");
    }
    // Null means the top of the container the node is already in, not the active scene.
    Node& target = parent ? *parent : Container();
    if (&target == parent_) return;
    if (target.world_ != world_) throw std::logic_error("a node cannot be parented into another world");
    if (target.IsSelfOrDescendantOf(*this)) {
        throw std::logic_error("node '" + name_ + "' cannot be parented under itself or its own descendant");
    }
    // These are read while the old parent is still linked. Reading them also clears the dirty
    // flag, without which MarkTransformDirty below would return early and leave the version
    // unchanged.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    // The two arguments may be evaluated in either order; that is harmless because the target is
    // known to differ from the old parent, so the release does not change its size.
    target.AdoptChild(ReleaseFromParent(), target.children_.size());

    if (worldPositionStays) {
        // Under an unrotated parent at x = 10 with scale 2, a node at world x = 14 gets local x =
        // (14 - 10) / 2 = 2. A world scale of 3 there becomes a local 1.5; an axis on which the
        // parent's scale is zero keeps its old local scale.
        localPosition_ = Vec3(glm::inverse(target.localToWorld()) * Vec4(worldPosition, 1));
        localRotation_ = glm::normalize(glm::inverse(target.rotation()) * worldRotation);
        const Vec3 parentScale = target.lossyScale();
        for (int axis = 0; axis < 3; ++axis) {
            if (parentScale[axis] != 0) localScale_[axis] = worldScale[axis] / parentScale[axis];
        }
    }
    // RefreshActive comes last because it can run script hooks, which should find the new
    // transform and destroying state in place.
    MarkTransformDirty();
    PropagateDestroying();
    RefreshActive();
}

Node& Node::AddChild(std::string name) { return world_->CreateNode(std::move(name), this); }

Node& Node::child(std::size_t index) const { return *children_.at(index); }

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& node) { return node.get() == this; });
    return static_cast<int>(found - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, last);
    // Only the nodes between the two places shift. In A B C D, moving A to 2 gives B C A D; moving
    // D to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Each step looks at direct children only and takes the first of that name, without trying later
// namesakes. An empty path gives this node, "a/" gives the same as "a", and "/a" or "a//b" gives
// null.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto& children = node->children_;
        const auto found =
            std::find_if(children.begin(), children.end(), [&](const auto& child) { return child->name_ == name; });
        if (name.empty() || found == children.end()) return nullptr;
        node = found->get();
    }
    return const_cast<Node*>(node);
}

bool Node::IsSelfOrDescendantOf(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

// Climbs until the parent is a container. The node must lie below one: called on the root or a
// container, the climb would run past the root to a null parent.
Node& Node::Container() const {
    const Node* node = this;
    while (node->parent_->parent_ != world_->root_.get()) node = node->parent_;
    return *node->parent_;
}

// Returns a reference to the scene top's own name, or to a static empty string for the persistent
// root's nodes and the root itself.
const std::string& Node::sceneName() const {
    static const std::string kNone;
    const Node* root = world_->root_.get();
    for (const Node* node = this; node && node != root; node = node->parent_) {
        if (node->parent_ == root) return node == world_->persistent_ ? kNone : node->name_;
    }
    return kNone;
}

std::string Node::path() const {
    const Node* root = world_->root_.get();
    std::vector<const Node*> chain;
    for (const Node* node = this; node && node != root && node->parent_ != root; node = node->parent_)
        chain.push_back(node);
    std::string result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!result.empty()) result += '/';
        result += (*it)->name_;
    }
    return result;
}

// --- activity

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void Node::RefreshActive() {
    // The root has no parent and follows its own flag; another node without a parent counts as
    // inactive.
    const bool active = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : this == world_->root_.get());
    // An unchanged state ends the walk, as the descendants depend on nothing else above this node.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Hooks may add, move or destroy nodes; each step is idempotent, so re-reading the state after a hook is enough.
    for (std::size_t i = 0; i < scripts_.size(); ++i) scripts_[i]->Sync();
    if (children_.empty()) return;
    // Hooks can change children_ during the walk, so it runs over a copy; a child moved elsewhere
    // meanwhile is skipped, having been refreshed by its own SetParent.
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child.get());
    for (Node* child : children) {
        if (child->parent_ == this) child->RefreshActive();
    }
}

// --- transform

void Node::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkTransformDirty();
}

void Node::SetLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    MarkTransformDirty();
}

void Node::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    MarkTransformDirty();
}

Vec3 Node::position() const {
    UpdateWorld();
    return Vec3(localToWorld_[3]);
}

void Node::SetPosition(Vec3 position) {
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(position, 1)) : position;
    MarkTransformDirty();
}

Quat Node::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Node::SetRotation(Quat rotation) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : rotation;
    MarkTransformDirty();
}

Vec3 Node::lossyScale() const {
    UpdateWorld();
    // Undoing the world rotation leaves the scale on the diagonal, so 2 under a parent of 3 reads
    // 6. With rotated, unevenly scaled ancestors the matrix also holds shear off the diagonal,
    // which is dropped.
    const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(worldRotation_)) * glm::mat3(localToWorld_);
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

const glm::mat4& Node::localToWorld() const {
    UpdateWorld();
    return localToWorld_;
}

std::uint64_t Node::transformVersion() const {
    // Clearing the flag here lets the next change raise the version again. Several changes between
    // two reads may count as one, so compare versions for equality and not as a number of changes.
    UpdateWorld();
    return transformVersion_;
}

void Node::MarkTransformDirty() {
    // A dirty node's descendants are all dirty already, so the walk stops there.
    if (worldDirty_) return;
    worldDirty_ = true;
    ++transformVersion_;
    for (const auto& child : children_) child->MarkTransformDirty();
}

void Node::UpdateWorld() const {
    if (!worldDirty_) return;
    // Translation × rotation × scale, written out: the rotation's columns scaled, the position in the last column.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1);
    if (parent_) {
        // Ancestors are brought up to date first, so a clean node never has a dirty ancestor; the
        // early stop in MarkTransformDirty relies on this.
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

// --- scripts

void Node::Attach(std::unique_ptr<Script> script, const std::type_info& type, unsigned phases) {
    // The reference stays valid after the move below, which hands over ownership but leaves the
    // script where it is.
    Script& added = *script;
    added.node_ = this;
    added.type_ = &detail::ScriptTypeFor(type);
    added.phases_ = phases;
    scripts_.push_back(std::move(script));
    ++world_->scriptCount_;
    world_->Register(added);
    // During an instantiation Sync is put off, so that fields can be set before the created hook.
    // The list holds handles because it does not own the scripts.
    if (world_->instantiationDepth_ > 0) {
        added.awaitingInstantiation_ = true;
        world_->awaitingInstantiation_.push_back(Handle<Script>(&added));
    } else {
        added.Sync();
    }
}

void Node::CollectScripts(std::vector<Script*>& scripts) const {
    for (const auto& script : scripts_) scripts.push_back(script.get());
    for (const auto& child : children_) child->CollectScripts(scripts);
}

void Node::Broadcast(Script::Hook hook) {
    std::vector<Script*> scripts;
    CollectScripts(scripts);
    // Hooks may destroy scripts or change the tree, so the calls go through handles taken
    // beforehand: a script that is gone or being destroyed is skipped, and one added meanwhile is
    // not called.
    std::vector<Handle<Script>> handles(scripts.begin(), scripts.end());
    for (const auto& script : handles) {
        if (auto* alive = script.get(); alive && !alive->destroying()) alive->Call(hook);
    }
}

void Node::BroadcastTakenFromPool() { Broadcast(Script::Hook::TakenFromPool); }

void Node::BroadcastReturnedToPool() { Broadcast(Script::Hook::ReturnedToPool); }

// --- life

void Node::Destroy() {
    if (this == world_->root_.get() || this == world_->persistent_) {
        throw std::logic_error("the persistent root lives as long as the world");
    }
    // A repeated call ends here, so a node is queued once.
    if (destroyRequested_) return;
    destroyRequested_ = true;
    PropagateDestroying();
    world_->QueueDestroy(*this);
}

void Node::PropagateDestroying() {
    // The state can also fall back to false: a node moved out from under a destroyed parent is
    // spared, unless its own destruction was requested.
    const bool destroying = destroyRequested_ || (parent_ && parent_->destroying_);
    if (destroying == destroying_) return;
    destroying_ = destroying;
    for (const auto& child : children_) child->PropagateDestroying();
}

void Node::AdoptChild(std::unique_ptr<Node> child, std::size_t index) {
    // Only links and ownership change here; the transform, destroying and active states are left
    // for the caller to renew.
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

std::unique_ptr<Node> Node::ReleaseFromParent() {
    auto& siblings = parent_->children_;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& node) { return node.get() == this; });
    // Needs a parent. The result is then the sole owner, so dropping it deletes the node and its
    // subtree.
    std::unique_ptr<Node> self = std::move(*found);
    siblings.erase(found);
    parent_ = nullptr;
    return self;
}

}  // namespace engine
