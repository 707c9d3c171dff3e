/*
 * Forwards each view call to a scene node held by handle, checking first that the node still
 * exists.
 */
#include "game/core/views/view_decorator.h"

#include <stdexcept>

#include "engine/scene/node.h"

namespace game {

// Both handles start on the same node. SetTransform later moves only transform_, so placement
// calls follow the new node while SetActive and gameObject() stay with the first.
ViewDecorator::ViewDecorator(engine::Node& object)
    : gameObject_(engine::Handle<engine::Node>(&object)), transform_(engine::Handle<engine::Node>(&object)) {}

void ViewDecorator::InitializeView(engine::ecs::ContextBase&, ViewEntity&) {
    throw std::logic_error("ViewDecorator.InitializeView is not implemented");
}

void ViewDecorator::DestroyView() { throw std::logic_error("ViewDecorator.DestroyView is not implemented"); }

// The handles do not own the node, which can be destroyed while the decorator lives on. Every
// forwarded call passes through here, so a late call throws instead of reaching through an empty
// handle.
engine::Node& ViewDecorator::Checked(const engine::Handle<engine::Node>& node) const {
    if (!node) throw std::logic_error("the object of this view is gone");
    return *node;
}

void ViewDecorator::SetActive(bool isActive) { Checked(gameObject_).SetActive(isActive); }
void ViewDecorator::SetParent(engine::Node* parent, bool worldPositionStays) {
    Checked(transform_).SetParent(parent, worldPositionStays);
}
engine::Vec3 ViewDecorator::GetPosition() const { return Checked(transform_).position(); }
void ViewDecorator::SetPosition(engine::Vec3 position) { Checked(transform_).SetPosition(position); }
void ViewDecorator::SetRotation(engine::Quat rotation) { Checked(transform_).SetRotation(rotation); }
void ViewDecorator::SetAsLastSibling() { Checked(transform_).SetAsLastSibling(); }
void ViewDecorator::SetSiblingIndex(int idx) { Checked(transform_).SetSiblingIndex(idx); }
engine::Node& ViewDecorator::transform() const { return Checked(transform_); }
engine::Node& ViewDecorator::gameObject() const { return Checked(gameObject_); }

}  // namespace game
