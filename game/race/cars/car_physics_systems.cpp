/*
 * Runs the per-step physics call on cars and keeps the links between cars, abilities and emitters
 * in order. Abilities reach their car through the handler component, and the car's emitter map
 * then leads to the emitter that is given a shake. Systems react to collected changes or walk a
 * whole group, and the group walks go over a buffered copy because the loop bodies may change the
 * components that the groups match on. The shake and the bump flag are set aside in Cleanup, while
 * emitters are marked destroyed in TearDown.
 */
#include "game/race/cars/car_physics_systems.h"

#include <algorithm>
#include <array>

#include "engine/ecs/group.h"
#include "engine/ecs/ordered_map.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/types/car_physics_control_view.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

// The cards that work on their own car and fire from no mount.
constexpr std::array kUnmountedCards{CardType::Regeneration, CardType::QuickRepair, CardType::Overdrive};

// Walks a snapshot from its end, dropping the link of each entity that the car handled.
template <class E>
void LetGoOf(std::vector<Ref<E>>& handled, const CarEntity& car) {
    for (auto it = handled.rbegin(); it != handled.rend();) {
        // Handlers are compared by address, so an entity handled by another car stays in the list
        // for that car's turn.
        if ((*it)->handler().value.get() == &car) {
            (*it)->RemoveHandler();
            // The base of the next reverse iterator points at the current element. With [a, b, c]
            // and the walk at b, erasing b returns the position of c, and the reverse iterator
            // made from it reads a next, so nothing is skipped.
            it = std::reverse_iterator(handled.erase(std::next(it).base()));
        } else {
            ++it;
        }
    }
}

}  // namespace

CarPhysicsSystems::CarPhysicsSystems(Contexts& contexts, Services& services) : Feature("CarPhysicsSystems") {
    Add<CarPhysicsUpdateSystem>(contexts, *services.timeService());
}

CarPhysicsUpdateSystem::CarPhysicsUpdateSystem(Contexts& contexts, const ITimeService& time)
    : time_(time), cars_(contexts.car->GetGroup(CarMatcher::CarPhysics())) {}

void CarPhysicsUpdateSystem::Execute() {
    // Read once, so all cars of this pass advance by the same step.
    const float step = time_.FixedDeltaTime();
    for (const auto& car : cars_.GetEntities(buffer_)) {
        // A car may carry the component with a null view; it is passed over.
        if (const auto view = car->carPhysics().value) view->CustomFixedUpdate(step);
    }
}

CarEmitterShakeSystem::CarEmitterShakeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::AbilityPreparation(), GroupEvent::Added},
                                                        {&AbilityMatcher::TimeRemaining(), GroupEvent::Removed}})),
      shaking_(contexts.emitter->GetGroup(EmitterMatcher::EmitterShake())) {}

bool CarEmitterShakeSystem::Filter(AbilityEntity& entity) {
    // Either trigger can come first: a preparation that still has time remaining is turned away
    // here and gets collected again when that component is removed.
    return entity.hasAbilityPreparation() && !entity.hasTimeRemaining();
}

void CarEmitterShakeSystem::Execute(std::span<const Ref<AbilityEntity>> entities) {
    for (const auto& preparation : entities) {
        const CardType card = preparation->abilityPreparation().card;
        if (std::ranges::find(kUnmountedCards, card) != kUnmountedCards.end()) continue;
        if (!preparation->hasHandler() || !preparation->hasEmitter() || !preparation->handler().value) continue;
        const CarEntity& car = *preparation->handler().value;
        if (!car.hasCarEmitters()) continue;
        // The map may hold no emitter of this type, in which case Find gives null and nothing
        // shakes.
        const Ref<EmitterEntity>* emitter = car.carEmitters().value->Find(preparation->emitter().type);
        if (emitter == nullptr) continue;
        (*emitter)->ReplaceEmitterShake(Data::Cards()->GetCardAbilityData(card)->emitterDuration);
    }
}

void CarEmitterShakeSystem::Cleanup() {
    // Takes the shake off all emitters that have one, so the component does not outlast the
    // cleanup.
    for (const auto& emitter : shaking_.GetEntities(buffer_)) emitter->RemoveEmitterShake();
}

TearDownEmitterSystem::TearDownEmitterSystem(Contexts& contexts)
    : emitters_(contexts.emitter->GetGroup(EmitterMatcher::Emitter())) {}

void TearDownEmitterSystem::TearDown() {
    for (const auto& emitter : emitters_.GetEntities(buffer_)) emitter->isDestroyed(true);
}

HandlerRemoveOnDestroySystem::HandlerRemoveOnDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
      handledAbilities_(contexts.ability->GetGroup(
          AbilityMatcher::AllOf({AbilityMatcher::Handler()}).NoneOf({AbilityMatcher::Destroyed()}))),
      handledCarEntities_(
          contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Handler()}).NoneOf({CarMatcher::Destroyed()}))) {}

// The car context also holds entities that are not cars, and destroying those releases nothing.
bool HandlerRemoveOnDestroySystem::Filter(CarEntity& entity) { return entity.hasCar() && entity.isDestroyed(); }

void HandlerRemoveOnDestroySystem::Execute(std::span<const Ref<CarEntity>> entities) {
    // Both lists are filled once for all destroyed cars. LetGoOf erases what it releases, so a
    // later car never reads the handler of an entity that has already lost it.
    handledAbilities_.GetEntities(abilities_);
    handledCarEntities_.GetEntities(carEntities_);
    for (const auto& car : entities) {
        LetGoOf(abilities_, *car);
        LetGoOf(carEntities_, *car);
    }
}

OnBumpCleanupSystem::OnBumpCleanupSystem(Contexts& contexts) : bumped_(contexts.car->GetGroup(CarMatcher::OnBump())) {}

void OnBumpCleanupSystem::Cleanup() {
    for (const auto& car : bumped_.GetEntities(buffer_)) car->isOnBump(false);
}

}  // namespace game
