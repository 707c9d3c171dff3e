#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/physics/contact.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"

namespace engine {
class Node;
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AbilityEntity;
class CarEntity;
class Contexts;
class Services;

// Wakes a car's slam colliders exactly while a turbo slam of the car lives, so that they touch nothing otherwise, and
// tells them whose they are.
class TurboSlamCollidersBehaviour final : public engine::Script,
                                          public IEventListener,
                                          private engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<TurboSlamCollidersBehaviour>& type);

    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnDestroyed() override;

    engine::Handle<engine::Node> collidersRoot;

private:
    void OnEntityAdded(engine::ecs::Entity&, int, engine::ecs::Component*) override { Refresh(); }
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override { Refresh(); }
    void Refresh();
    void Unsubscribe();
    void BindColliders(CarEntity* car, const ViewServices* game);

    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::Group<AbilityEntity>* turboSlams_ = nullptr;
};

// A slam collider of a car: the first touch of each other car during a slam hits it once, with the slam's damage, a
// slowdown, a lift and a spin of random strength and side.
class TurboSlamHitBehaviour final : public engine::Script, public engine::ContactListener {
public:
    static void Describe(engine::TypeBuilder<TurboSlamHitBehaviour>& type);

    // The car whose slams these colliders are, while its view is bound; none in between.
    void Bind(CarEntity* attacker, const ViewServices* game);
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::ecs::Ref<CarEntity> attacker_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// Makes the moves' view scripts known to content.
void RegisterMoveViewTypes(engine::TypeRegistry& types);

}  // namespace game
