#pragma once

#include "engine/base/handle.h"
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

// Leads from a collider of an element's view back to its ability, so that an area cast finds the mine or rocket
// behind what it touched.
class AbilityTriggerProvider final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<AbilityTriggerProvider>& type);

    // The ability that the view's root is bound to, or null between bindings.
    AbilityEntity* Entity() const;

    engine::Handle<engine::Node> linkedObject;
};

// Sticks an element to its target car when its trigger first meets one of that car's colliders: the element is hit
// and rides on the collider from then on. Other cars, and every contact once the target is gone, are ignored.
class CatchHitBehaviour final : public engine::Script, public IEventListener, public engine::ContactListener {
public:
    static void Describe(engine::TypeBuilder<CatchHitBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::ecs::Ref<AbilityEntity> element_;
};

// Makes the abilities' view scripts known to content.
void RegisterAbilityViewTypes(engine::TypeRegistry& types);

}  // namespace game
