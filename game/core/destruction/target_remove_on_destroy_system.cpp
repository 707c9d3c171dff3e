#include "game/core/destruction/target_remove_on_destroy_system.h"

#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"

namespace game {
namespace {

using engine::ecs::Matcher;

// Lets go of the car if the entity aims at it; answers whether it did.
template <class E>
bool ReleaseTarget(E& entity, const CarEntity& car) {
    if (!entity.hasTarget() || entity.target().value.get() != &car) return false;
    entity.RemoveTarget();
    return true;
}

bool ReleaseTargetOf(engine::ecs::Entity& entity, const CarEntity& car) {
    if (auto* ability = dynamic_cast<AbilityEntity*>(&entity)) return ReleaseTarget(*ability, car);
    if (auto* aiming = dynamic_cast<CarEntity*>(&entity)) return ReleaseTarget(*aiming, car);
    return false;
}

}  // namespace

TargetRemoveOnDestroySystem::TargetRemoveOnDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({CarMatcher::Destroyed().Added()})) {
    targetingEntities_.Add(
        contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Target()}).NoneOf({AbilityMatcher::Destroyed()})));
    targetingEntities_.Add(
        contexts.car->GetGroup(Matcher::AllOf({CarMatcher::Target()}).NoneOf({CarMatcher::Destroyed()})));
}

// Only the race's cars are aimed at; the context's other entities (hits, finish markers) are not.
bool TargetRemoveOnDestroySystem::Filter(CarEntity& entity) { return entity.hasCar() && entity.isDestroyed(); }

// The aiming entities are read once: one that has let go is dropped, so that no later car is compared with it.
void TargetRemoveOnDestroySystem::Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) {
    targetingEntities_.GetEntities(targetingBuffer_);
    for (const auto& car : cars) {
        for (auto i = targetingBuffer_.size(); i-- > 0;) {
            if (ReleaseTargetOf(*targetingBuffer_[i], *car)) targetingBuffer_.erase(targetingBuffer_.begin() + i);
        }
    }
    targetingBuffer_.clear();
}

}  // namespace game
