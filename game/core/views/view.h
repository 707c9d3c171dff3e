#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace engine {
class Node;
namespace ecs {
class ContextBase;
}
}  // namespace engine

namespace game {

class ViewEntity;

// A scene object that shows an entity: the copy of a template that the view service made for it, or an object of a
// screen that stands for a currency or a rank. Other code reaches the object through the entity's `View`: to move it,
// hide it, read where it is on screen.
class IView : public engine::Trackable {
public:
    virtual ~IView() = default;

    // Binds the object to the entity: records the view on it and lets the object's listener scripts register.
    virtual void InitializeView(engine::ecs::ContextBase& context, ViewEntity& entity) = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual void SetParent(engine::Node* parent, bool worldPositionStays) = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    virtual void SetPosition(engine::Vec3 position) = 0;
    virtual void SetRotation(engine::Quat rotation) = 0;
    virtual void SetAsLastSibling() = 0;
    virtual void SetSiblingIndex(int idx) = 0;
    // Unbinds the object from its entity and removes it: back to its pool, or destroyed.
    virtual void DestroyView() = 0;
    virtual engine::Node& transform() const = 0;
    virtual engine::Node& gameObject() const = 0;
};

}  // namespace game
