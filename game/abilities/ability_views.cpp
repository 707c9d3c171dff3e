/*
 * Ties the colliders of an element's view to the ability entity behind it, in both directions. One
 * script climbs from a collider to the bound ability; the other holds the ability while its view
 * is bound and marks it hit on contact with its target.
 */
#include "game/abilities/ability_views.h"

#include "engine/physics/collider.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/engine_view.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/race/views/car_effect_views.h"

namespace game {

void AbilityTriggerProvider::Describe(engine::TypeBuilder<AbilityTriggerProvider>& type) {
    type.Name("AbilityTriggerProvider").Base<engine::Script>();
    type.Field("linkedObject", &AbilityTriggerProvider::linkedObject).Required();
}

// Null comes back in three cases: no linked object, no EngineView on it, or a view bound to an
// entity that is not an ability.
AbilityEntity* AbilityTriggerProvider::Entity() const {
    const auto* view = linkedObject ? linkedObject->GetScript<EngineView>() : nullptr;
    return view ? dynamic_cast<AbilityEntity*>(view->linkedEntity()) : nullptr;
}

void CatchHitBehaviour::Describe(engine::TypeBuilder<CatchHitBehaviour>& type) {
    type.Name("CatchHitBehaviour").Base<engine::Script>();
}

void CatchHitBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    element_ = engine::ecs::Ref<AbilityEntity>(dynamic_cast<AbilityEntity*>(&entity));
}

void CatchHitBehaviour::OnTriggerEnter(engine::Collider& other) {
    // The isHit test makes the first contact final: later colliders of the same car can't move the
    // element again.
    if (!element_ || element_->isHit() || !element_->hasTarget()) return;
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    const CarEntity* car = provider != nullptr ? provider->Entity() : nullptr;
    if (car == nullptr || car != element_->target().value.get()) return;
    element_->isHit(true);
    // The world position is kept, so the element stays where it touched and moves with the
    // collider from there.
    node().SetParent(&other.node(), /*worldPositionStays=*/true);
}

void RegisterAbilityViewTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<AbilityTriggerProvider>(types);
    engine::AddScriptType<CatchHitBehaviour>(types);
}

}  // namespace game
