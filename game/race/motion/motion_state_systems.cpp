/*
 * Moves cars within the row by handing them between three states held as components: pushed,
 * gliding to a point and idling. Speed effects build up a car's speed, which shifts its relative
 * position; when no effect is left, the pushed state is removed, a reactive system starts a glide
 * to the centre of the car's cell, and arrival turns the glide into idling. Speeds must be summed
 * before cars are moved, and edge damping must follow the move it corrects.
 */
#include "game/race/motion/motion_state_systems.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/ecs/group.h"
#include "game/core/time/time_service.h"
#include "game/core/utilities/noise.h"
#include "game/data/garage/car_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/motion/race_numbers.h"
#include "game/types/speed_effector.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

const CarMotionInfo& MotionInfo(const CarEntity& car) { return car.car().data->Motion; }

// The unit vector from one point to another, or none when they are next to each other.
engine::Vec3 Direction(engine::Vec3 from, engine::Vec3 to) {
    // Points closer than 0.00001 give a zero vector, which avoids a division by zero;
    // MotionSnappingPointSystem reads the zero x as having arrived.
    const engine::Vec3 offset = to - from;
    const float length = glm::length(offset);
    return length > 0.00001f ? offset / length : engine::Vec3{0, 0, 0};
}

bool HandledBy(const MotionEntity& effector, const CarEntity& car) { return effector.handler().value.get() == &car; }

}  // namespace

MotionSpeedEffectorsDisappearingDestroySystem::MotionSpeedEffectorsDisappearingDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Disappearing(), GroupEvent::Added}})),
      effectors_(
          contexts.motion->GetGroup(MotionMatcher::AllOf({MotionMatcher::SpeedEffector(), MotionMatcher::Handler()}))) {
}

bool MotionSpeedEffectorsDisappearingDestroySystem::Filter(CarEntity& entity) {
    return entity.hasCar() && entity.isDisappearing();
}

void MotionSpeedEffectorsDisappearingDestroySystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        for (const auto& effector : effectors_.GetEntities(buffer_)) {
            if (HandledBy(*effector, *car)) effector->Destroy();
        }
    }
}

MotionSpeedEffectorsUpdateSystem::MotionSpeedEffectorsUpdateSystem(Contexts& contexts, const ITimeService& time)
    : time_(time),
      movingCars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::MotionMoving()}))),
      liveEffectors_(
          contexts.motion->GetGroup(MotionMatcher::AllOf({MotionMatcher::SpeedEffector(), MotionMatcher::Handler()})
                                        .NoneOf({MotionMatcher::Destroyed()}))) {}

// Works in three passes: clear the speeds, let the effects work on them, then release the cars
// that no effect holds.
void MotionSpeedEffectorsUpdateSystem::Execute() {
    const float dt = time_.DeltaTime();
    // The effects build on the value already there, so without this reset the last step's sum
    // would carry over. With effects that add 3 and then -1, the speed goes 0, 3, 2.
    movingCars_.ForEach([](CarEntity& car) { car.motionMoving().speed = 0; });
    for (const auto& effector : liveEffectors_.GetEntities(effectors_)) {
        if (!effector->hasSpeedEffector()) continue;
        CarEntity& car = *effector->handler().value;
        // A car sent gliding by GlideTo has lost its MotionMoving, so its remaining effects end
        // here instead of pushing it.
        if (!car.hasMotionMoving()) {
            effector->Destroy();
            continue;
        }
        float speed = car.motionMoving().speed;
        // The effect runs on its own time scale; the car's is applied later, when
        // MotionMovingSystem turns speed into distance. The speed is stored before an ended effect
        // is destroyed, so its last step still counts.
        const bool alive = effector->speedEffector().effector->UpdateEffect(speed, dt * TimeScaleOf(*effector));
        car.motionMoving().speed = speed;
        if (!alive) effector->Destroy();
    }
    for (const auto& car : movingCars_.GetEntities(cars_)) {
        bool driven = false;
        // Effectors destroyed above no longer count as live. Removing the component is what wakes
        // MotionMovingToSnappingPointSystem.
        liveEffectors_.ForEach([&](MotionEntity& effector) { driven = driven || HandledBy(effector, *car); });
        if (!driven) car->RemoveMotionMoving();
    }
}

void MotionSpeedEffectorsUpdateSystem::TearDown() {
    for (const auto& effector : liveEffectors_.GetEntities(effectors_)) effector->Destroy();
}

MotionIdleSystem::MotionIdleSystem(Contexts& contexts, const ITimeService& time)
    : time_(time),
      idleCars_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::RelativePosition(), CarMatcher::MotionIdle()}))) {}

void MotionIdleSystem::Execute() {
    const float dt = time_.DeltaTime();
    for (const auto& car : idleCars_.GetEntities(cars_)) {
        const CarMotionInfo& info = MotionInfo(*car);
        MotionIdleComponent& idle = car->motionIdle();
        idle.noiseWalkValue += dt * info.idleNoiseWalkSpeed * TimeScaleOf(*car);
        const float noise = Noise::FbmValue(idle.noiseWalkValue, info.idleNoiseOctaves);
        // Noise 0 maps to the middle of the cell. With noise 0.4 and amplitude 1, t is 0.7, so
        // between edges 10 and 14 the car stands at 12.8. A larger amplitude can take t past 0 or
        // 1, where the clamp holds the car at the edge.
        const float t = std::clamp(noise * 0.5f * info.idleMotionAmplitude + 0.5f, 0.0f, 1.0f);
        const engine::Vec2 point = idle.leftEdge + (idle.rightEdge - idle.leftEdge) * t;
        car->ReplaceRelativePosition({point, 0});
    }
}

MotionMovingSystem::MotionMovingSystem(Contexts& contexts, const ITimeService& time)
    : time_(time),
      movingCars_(
          contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::RelativePosition(), CarMatcher::MotionMoving()}))) {}

void MotionMovingSystem::Execute() {
    const float dt = time_.DeltaTime();
    for (const auto& car : movingCars_.GetEntities(cars_)) {
        engine::Vec3 position = car->relativePosition().value;
        // Only x changes, and nothing here stops the car at an end of the row; that is left to
        // MotionEdgeDampingSystem.
        position.x += car->motionMoving().speed * TimeScaleOf(*car) * dt;
        car->ReplaceRelativePosition(position);
    }
}

MotionSnappingPointSystem::MotionSnappingPointSystem(Contexts& contexts, CarsMotionService& motion,
                                                     const ITimeService& time)
    : motion_(motion),
      time_(time),
      snappingCars_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::RelativePosition(), CarMatcher::MotionSnappingPoint()}))) {}

void MotionSnappingPointSystem::Execute() {
    motion_.cells().GetEntities(cells_);
    const float dt = time_.DeltaTime();
    for (const auto& car : snappingCars_.GetEntities(cars_)) {
        const MotionSnappingPointComponent& snapping = car->motionSnappingPoint();
        const engine::Vec3 position = car->relativePosition().value;
        const engine::Vec3 point{snapping.point, 0};
        const engine::Vec3 direction = Direction(position, point);
        // A step may overshoot, which shows as a reversed direction: from x 9.8 towards 10, a step
        // of 0.3 gives 10.1, the signs differ and the car is put on 10 exactly. A step that lands
        // right on the point counts as a plain move, and the next one finds no direction and ends
        // the glide.
        const engine::Vec3 next = position + direction * (snapping.snappingSpeedModulo * TimeScaleOf(*car) * dt);
        // Only x decides: a point that differs in height alone is reached at once.
        const bool arrived = Direction(next, point).x * direction.x < 0 || Approximately(direction.x, 0);
        if (!arrived) {
            car->ReplaceRelativePosition(next);
            continue;
        }
        // Copied because the component it lives in is removed before the cell lookup needs it.
        const engine::Vec2 target = snapping.point;
        car->ReplaceRelativePosition(point);
        car->RemoveMotionSnappingPoint();
        const MotionEntity& cell = CarsMotionService::GetCellContainingRelativePosition(cells_, target);
        car->AddMotionIdle(0, cell.leftEdge().value, cell.rightEdge().value);
    }
}

MotionMovingToSnappingPointSystem::MotionMovingToSnappingPointSystem(Contexts& contexts, CarsMotionService& motion)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::MotionMoving(), GroupEvent::Removed}})),
      motion_(motion) {}

// A car that is being pushed again, or is already idling, needs no glide and is passed over.
bool MotionMovingToSnappingPointSystem::Filter(CarEntity& entity) {
    return entity.hasRelativePosition() && !entity.hasMotionIdle() && !entity.hasMotionMoving();
}

void MotionMovingToSnappingPointSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    motion_.cells().GetEntities(cells_);
    for (const auto& car : entities) {
        // Damping belongs to one push. If it stayed, the next push would resume with the old edge
        // and elapsed time.
        if (car->hasMotionEdgeDamping()) car->RemoveMotionEdgeDamping();
        const MotionEntity& cell =
            CarsMotionService::GetCellContainingRelativePosition(cells_, CarsMotionService::RelativePoint(*car));
        car->ReplaceMotionSnappingPoint(engine::Vec2(cell.relativePosition().value),
                                        MotionInfo(*car).snappingToPointModulo);
    }
}

// The first group holds pushed cars not yet damped. Joining and leaving cars are kept out of it,
// so that the row's ends do not catch them on their way in or out.
MotionEdgeDampingSystem::MotionEdgeDampingSystem(Contexts& contexts, CarsMotionService& motion,
                                                 const ITimeService& time)
    : motion_(motion),
      time_(time),
      undampedCars_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::RelativePosition(), CarMatcher::MotionMoving()})
              .NoneOf({CarMatcher::MotionEdgeDamping(), CarMatcher::Appearing(), CarMatcher::Disappearing()}))),
      dampedCars_(contexts.car->GetGroup(CarMatcher::AllOf(
          {CarMatcher::RelativePosition(), CarMatcher::MotionMoving(), CarMatcher::MotionEdgeDamping()}))) {}

void MotionEdgeDampingSystem::Execute() {
    motion_.cells().GetEntities(cells_);
    if (cells_.empty()) return;
    const float dt = time_.DeltaTime();
    for (const auto& car : undampedCars_.GetEntities(cars_)) {
        const MotionEntity& cell =
            CarsMotionService::GetCellContainingRelativePosition(cells_, CarsMotionService::RelativePoint(*car));
        const float x = car->relativePosition().value.x;
        const float speed = car->motionMoving().speed;
        const engine::AnimationCurve& curve = MotionInfo(*car).edgeDampingCurve;
        // Only the end cells reach past their edges, so this holds a car back at an end of the row alone.
        if (x < cell.leftEdge().value.x && speed < 0) {
            // The component keeps the address of the curve in the car's data, not a copy, so that
            // data must outlive the damping.
            car->AddMotionEdgeDamping(0, -1, cell.leftEdge().value, &curve);
        } else if (x > cell.rightEdge().value.x && speed >= 0) {
            car->AddMotionEdgeDamping(0, 1, cell.rightEdge().value, &curve);
        }
    }
    for (const auto& car : dampedCars_.GetEntities(cars_)) {
        MotionEdgeDampingComponent& damping = car->motionEdgeDamping();
        // Zero speed counts as forward, as in the check above, so a car held at the left end is
        // released when its speed drops to 0, while one at the right end stays held.
        const float sign = car->motionMoving().speed >= 0 ? 1.0f : -1.0f;
        if (sign * damping.speedSign < 0) {
            car->RemoveMotionEdgeDamping();
            continue;
        }
        // The curve gives the share of the distance past the edge that is kept: with the edge at
        // 50, the car at 54 and a value of 0.9, the car goes to 53.6. The next step starts from
        // that shortened distance, so the pull builds up. The clamp keeps the car from being
        // thrown outward or across the edge.
        const float kept = std::clamp(damping.curve->Evaluate(damping.timeElapsed + dt), 0.0f, 1.0f);
        const engine::Vec2 position = CarsMotionService::RelativePoint(*car);
        car->ReplaceRelativePosition({damping.edgePosition + (position - damping.edgePosition) * kept, 0});
        damping.timeElapsed += dt;
    }
}

DestroyMotionEffectorsByHandlerSystem::DestroyMotionEffectorsByHandlerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
      effectors_(
          contexts.motion->GetGroup(MotionMatcher::AllOf({MotionMatcher::Handler()})
                                        .WithAnyOf({MotionMatcher::SpeedEffector(), MotionMatcher::BodyEffector()})
                                        .NoneOf({MotionMatcher::Destroyed()}))) {}

bool DestroyMotionEffectorsByHandlerSystem::Filter(CarEntity& entity) {
    return entity.hasCar() && entity.isDestroyed();
}

void DestroyMotionEffectorsByHandlerSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        for (const auto& effector : effectors_.GetEntities(buffer_)) {
            // The flag takes the effector out of this group and out of the live effectors that
            // MotionSpeedEffectorsUpdateSystem sums.
            if (HandledBy(*effector, *car)) effector->isDestroyed(true);
        }
    }
}

}  // namespace game
