#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/types/position_provider.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CarEntity;

// Tells the race where a car's body is: the node that carries its physics body, which jumps, rolls and tilts inside
// the car's view, and the part that turns with it, where abilities hang what rides on the car. Both stay on the car
// once it is bound, so that its wreck can start where the body was.
class CarBodyPositionBehaviour final : public engine::Script, public IEventListener, public IPositionProvider {
public:
    static void Describe(engine::TypeBuilder<CarBodyPositionBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    engine::Node& GetRoot() const override;
    engine::Vec3 GetPosition() const override;

    engine::Handle<engine::Node> bodyRoot;
    engine::Handle<engine::Node> bodyRotationRoot;

private:
    engine::ecs::Ref<CarEntity> carEntity_;
};

// Tells the race that a car's body is the view's own node, for a view with no body inside it; it takes the word back
// when the view lets the car go.
class CarRootBodyPositionBehaviour final : public engine::Script, public IEventListener, public IPositionProvider {
public:
    static void Describe(engine::TypeBuilder<CarRootBodyPositionBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    engine::Node& GetRoot() const override;
    engine::Vec3 GetPosition() const override;

private:
    engine::ecs::Ref<CarEntity> carEntity_;
};

}  // namespace game
