/*
 * Drives flying ability elements along their trajectory objects. A newly added path first has its
 * arrival flag cleared; then the mover works out the target, lets the trajectory compute a
 * position and a rotation, writes the position to the entity and the rotation to its view, and
 * asks the trajectory whether it has arrived. The flag is the only result passed on, and it stays
 * set until a new path or the cleanup step clears it.
 */
#include "game/abilities/trajectories/ability_trajectory_systems.h"

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/trajectories/trajectories.h"
#include "game/core/services.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/types/position_provider.h"

namespace game {

using engine::ecs::GroupEvent;

AbilityTrajectorySystems::AbilityTrajectorySystems(Contexts& contexts, Services& services)
    : AbilityTrajectorySystems(contexts, *services.timeService()) {}

AbilityTrajectorySystems::AbilityTrajectorySystems(Contexts& contexts, ITimeService& time)
    : Feature("AbilityTrajectorySystems") {
    // The reset is added ahead of the move, so clearing the old flag cannot wipe out an arrival
    // that the new path reports in the same frame.
    Add<AbilityTrajectoryStartMoveSystem>(contexts);
    Add<AbilityTrajectoryMoveSystem>(contexts, time);
}

AbilityTrajectoryStartMoveSystem::AbilityTrajectoryStartMoveSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::AbilityTrajectory(), GroupEvent::Added}})) {}

// The path may have been taken away again between the event that collected the element and this
// run.
bool AbilityTrajectoryStartMoveSystem::Filter(AbilityEntity& entity) { return entity.hasAbilityTrajectory(); }

void AbilityTrajectoryStartMoveSystem::Execute(std::span<const engine::ecs::Ref<AbilityEntity>> elements) {
    for (const auto& element : elements) element->isArrivedOnTrajectoryPoint(false);
}

AbilityTrajectoryMoveSystem::AbilityTrajectoryMoveSystem(Contexts& contexts, ITimeService& time)
    : time_(time),
      moveAbilities_(contexts.ability->GetGroup(
          AbilityMatcher::AllOf({AbilityMatcher::Position(), AbilityMatcher::Speed(),
                                 AbilityMatcher::AbilityTrajectory(), AbilityMatcher::View()})
              .NoneOf({AbilityMatcher::Destroyed(), AbilityMatcher::AbilityTrajectoryLastCalculatePart()}))),
      moveAbilitiesLastCalc_(
          contexts.ability->GetGroup(AbilityMatcher::AllOf({AbilityMatcher::Position(), AbilityMatcher::Speed(),
                                                            AbilityMatcher::AbilityTrajectory(), AbilityMatcher::View(),
                                                            AbilityMatcher::AbilityTrajectoryLastCalculatePart()})
                                         .NoneOf({AbilityMatcher::Destroyed()}))) {}

void AbilityTrajectoryMoveSystem::Execute() {
    const float dt = time_.DeltaTime();
    // One group excludes the last-part flag and the other requires it, so no element is in both at
    // once. The passes share one buffer and therefore have to run one after the other.
    MoveAll(moveAbilities_, dt);
    MoveAll(moveAbilitiesLastCalc_, dt);
}

void AbilityTrajectoryMoveSystem::MoveAll(engine::ecs::Group<AbilityEntity>& group, float dt) {
    for (const auto& element : group.GetEntities(moveAbilitiesBuffer_)) {
        // An element that an earlier move ended (its kind destroys it as it arrives) stays where it is.
        if (element->isDestroyed() || !element->hasAbilityTrajectory()) continue;
        MoveAbilityCalculate(*element, dt);
    }
}

void AbilityTrajectoryMoveSystem::Cleanup() {
    for (const auto& element : moveAbilities_.GetEntities(moveAbilitiesBuffer_)) {
        // The request is spent together with the arrival it waited for. An element that made no
        // request keeps its arrival flag here.
        if (element->isArrivedOnTrajectoryPoint() && element->isAbilityTrajectoryRemoveOnArrived()) {
            element->isArrivedOnTrajectoryPoint(false);
            element->isAbilityTrajectoryRemoveOnArrived(false);
        }
    }
}

void AbilityTrajectoryMoveSystem::MoveAbilityCalculate(AbilityEntity& moveAbility, float dt) {
    // A stopped element returns before its trajectory is evaluated, so its position, heading,
    // arrival and any timers inside the trajectory all hold still.
    if (moveAbility.hasTimeScale() && moveAbility.timeScale().value <= 0) return;
    IView* view = moveAbility.view().value.get();
    if (view == nullptr) return;
    // Only the time is scaled and the speed goes in as it is; scaling both would slow the element
    // twice.
    const float scaledTime = dt * TimeScaleOf(moveAbility);
    const engine::Vec3 target = GetTargetPosition(moveAbility);
    // The element keeps its own trajectory alive through the move, whatever the position's listeners do.
    const std::shared_ptr<ITrajectory> trajectory = moveAbility.abilityTrajectory().value;
    engine::Quat rotation{1, 0, 0, 0};
    const engine::Vec3 next = trajectory->EvaluatePosition(view->transform(), moveAbility, target,
                                                           moveAbility.speed().value, scaledTime, rotation);
    moveAbility.ReplacePosition(next);
    // The view is fetched again because replacing the position may have run listeners that removed
    // it.
    if (IView* moved = moveAbility.hasView() ? moveAbility.view().value.get() : nullptr) {
        moved->transform().SetRotation(rotation);
    }
    // Arrival latches: once true it is not asked again. The trajectory is asked after the new
    // position is stored, but about the target as it was before the move.
    if (!moveAbility.isArrivedOnTrajectoryPoint()) {
        moveAbility.isArrivedOnTrajectoryPoint(trajectory->IsArrivedOnPoint(moveAbility, target));
    }
}

// A fixed point wins over a car, and a car over a chased ability. A car without a usable body
// falls through to the chased ability, and with nothing left the result is the world origin.
engine::Vec3 AbilityTrajectoryMoveSystem::GetTargetPosition(const AbilityEntity& moveAbility) {
    if (moveAbility.hasPointTarget()) return moveAbility.pointTarget().value;
    if (moveAbility.hasTarget()) {
        const CarEntity* car = moveAbility.target().value.get();
        if (car != nullptr && car->hasBodyPosition()) {
            if (const IPositionProvider* body = car->bodyPosition().value.get()) return body->GetPosition();
        }
    }
    if (moveAbility.hasAbilityTarget()) {
        const AbilityEntity* chased = moveAbility.abilityTarget().value.get();
        if (chased != nullptr && chased->hasPosition()) return chased->position().value;
    }
    return {0, 0, 0};
}

}  // namespace game
