/*
 * Carries a car's body effects from arrival to release, with the motion entity as shared state:
 * its effector, its handler car and its destroyed mark. A new effector displaces the older ones of
 * its car, starts on the car's physics body, is polled until it reports its end, and is then
 * marked destroyed, which triggers its stop. The limit has to run before the start, and the start
 * before the update, because a timed effector that has not started yet already reports itself as
 * over. Separately, a car that gains motion edge damping has some of its ability trails shortened.
 */
#include "game/race/motion/body_effector_systems.h"

#include <algorithm>

#include "engine/ecs/group.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/node.h"
#include "game/core/time/time_service.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/cars/ability_queries.h"
#include "game/types/body_effector.h"
#include "game/types/card_type.h"
#include "game/types/position_provider.h"

namespace game {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

namespace {

// The handler is required as well because the limit and start systems reach the car through it
// without asking again.
bool IsBodyEffector(const MotionEntity& entity) { return entity.hasBodyEffector() && entity.hasHandler(); }

// The physics body that the car's view moves, or null while the car has no view.
engine::RigidBody* BodyOf(CarEntity& car) {
    if (!car.hasBodyPosition() || !car.bodyPosition().value) return nullptr;
    return car.bodyPosition().value->GetRoot().GetScript<engine::RigidBody>();
}

}  // namespace

BodyEffectorsLimitSystem::BodyEffectorsLimitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.motion->CreateCollector({{&MotionMatcher::BodyEffector(), GroupEvent::Added}})),
      liveEffectors_(
          contexts.motion->GetGroup(MotionMatcher::AllOf({MotionMatcher::BodyEffector(), MotionMatcher::Handler()})
                                        .NoneOf({MotionMatcher::Destroyed()}))) {}

bool BodyEffectorsLimitSystem::Filter(MotionEntity& entity) { return IsBodyEffector(entity); }

void BodyEffectorsLimitSystem::Execute(std::span<const Ref<MotionEntity>> entities) {
    cars_.clear();
    for (const auto& effector : entities) cars_.insert(effector->handler().value.get());
    for (const auto& effector : liveEffectors_.GetEntities(buffer_)) {
        if (!cars_.contains(effector->handler().value.get())) continue;
        // The newcomers belong to the live group too, so without this skip they would stop
        // themselves. With A playing and B and C arriving together on the same car, A is stopped
        // while B and C stay.
        if (std::find(entities.begin(), entities.end(), effector) != entities.end()) continue;
        // Stopping at once matters for rolls: an old roll that stopped after its successor had
        // started would clear the roll mark the new one had just set on the car.
        effector->bodyEffector().value->Stop();
        effector->isDestroyed(true);
    }
}

BodyEffectorsStartSystem::BodyEffectorsStartSystem(Contexts& contexts)
    : ReactiveSystem(contexts.motion->CreateCollector({{&MotionMatcher::BodyEffector(), GroupEvent::Added}})) {}

bool BodyEffectorsStartSystem::Filter(MotionEntity& entity) { return IsBodyEffector(entity) && !entity.isDestroyed(); }

void BodyEffectorsStartSystem::Execute(std::span<const Ref<MotionEntity>> entities) {
    for (const auto& effector : entities) {
        engine::RigidBody* body = BodyOf(*effector->handler().value);
        // A car that is not shown has no body to throw: its effect ends unplayed.
        if (!body) {
            effector->isDestroyed(true);
            continue;
        }
        effector->bodyEffector().value->Start(*effector, *body);
    }
}

BodyEffectorsUpdateSystem::BodyEffectorsUpdateSystem(Contexts& contexts, const ITimeService& time)
    : time_(time),
      liveEffectors_(contexts.motion->GetGroup(
          MotionMatcher::AllOf({MotionMatcher::BodyEffector()}).NoneOf({MotionMatcher::Destroyed()}))) {}

void BodyEffectorsUpdateSystem::Execute() {
    const float step = time_.FixedDeltaTime();
    for (const auto& effector : liveEffectors_.GetEntities(buffer_)) {
        // The mark takes the entity out of this group, so it is not polled again, and the stop
        // system reacts to it.
        if (effector->bodyEffector().value->FixedUpdate(step)) effector->isDestroyed(true);
    }
}

void BodyEffectorsUpdateSystem::TearDown() {
    for (const auto& effector : liveEffectors_.GetEntities(buffer_)) {
        // Stops directly instead of relying on one more run of the stop system to react to the
        // mark.
        effector->bodyEffector().value->Stop();
        effector->isDestroyed(true);
    }
}

BodyEffectorStopSystem::BodyEffectorStopSystem(Contexts& contexts)
    : ReactiveSystem(contexts.motion->CreateCollector({{&MotionMatcher::Destroyed(), GroupEvent::Added}})) {}

bool BodyEffectorStopSystem::Filter(MotionEntity& entity) { return IsBodyEffector(entity) && entity.isDestroyed(); }

void BodyEffectorStopSystem::Execute(std::span<const Ref<MotionEntity>> entities) {
    // This may be a repeated stop, after the limit system's or the one at the end of the effect's
    // own sequence, so Stop must tolerate being called twice.
    for (const auto& effector : entities) effector->bodyEffector().value->Stop();
}

RemoveAbilityTrailsByMotionEdgeSystem::RemoveAbilityTrailsByMotionEdgeSystem(Contexts& contexts,
                                                                             AbilityQueries& abilities)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::MotionEdgeDamping(), GroupEvent::Added}})),
      abilities_(abilities) {}

bool RemoveAbilityTrailsByMotionEdgeSystem::Filter(CarEntity& entity) { return entity.hasMotionEdgeDamping(); }

void RemoveAbilityTrailsByMotionEdgeSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        for (const auto& trail : abilities_.GetAbilityTrailsByCarHandler(*car)) {
            const CardType type = trail->abilityTrail().type;
            if (type != CardType::TurboSlam && type != CardType::Flash) continue;
            // The fade time overrides whatever was left, in both directions: a trail with 2 s to
            // go is cut to 0.3 s, and one with 0.1 s is extended to it.
            if (trail->hasTimeRemaining()) {
                trail->ReplaceTimeRemaining(TrailFadeSeconds);
            } else {
                trail->AddTimeRemaining(TrailFadeSeconds);
            }
            trail->isDestroyOnTimeRemainingRemove(true);
        }
    }
}

}  // namespace game
