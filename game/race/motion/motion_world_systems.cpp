/*
 * Carries the row along the track, and ranks, admits and sends off cars on it. Cars and cells keep
 * positions relative to one world entity, and adding its position gives the absolute ones that the
 * ranking, the stop check and the views read. Going the other way, points on the picture's border
 * have the world's position subtracted before they can place or steer a car. The world entity must
 * therefore exist before police cars join or leave.
 */
#include "game/race/motion/motion_world_systems.h"

#include <algorithm>
#include <limits>

#include "engine/ecs/group.h"
#include "engine/render/camera_view.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view_service.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/motion/race_numbers.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

// How far behind the rules' picture's left border police cars enter and leave, in metres.
constexpr float kOffscreenMargin = 20;
// How fast they glide in and out, in metres a second.
constexpr float kOffscreenSnappingSpeed = 10;
// How far ahead of the player every rival must be before a finished race stops scrolling, in metres.
constexpr float kStopDistance = 100;

// Sends a car gliding to a point, out of whatever motion it had.
void GlideTo(CarEntity& car, engine::Vec2 point) {
    // Idle and moving systems also write the relative position and would fight the glide if their
    // components stayed. Calling this again on a gliding car just gives it a new target.
    if (car.hasMotionIdle()) car.RemoveMotionIdle();
    if (car.hasMotionMoving()) car.RemoveMotionMoving();
    car.ReplaceMotionSnappingPoint(point, kOffscreenSnappingSpeed);
}

}  // namespace

MotionWorldUpdateSystem::MotionWorldUpdateSystem(Contexts& contexts, CarsMotionService& motion,
                                                 const ITimeService& time)
    : contexts_(contexts),
      motion_(motion),
      time_(time),
      placedCars_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Name(), CarMatcher::Position(), CarMatcher::RelativePosition()}))),
      placedCells_(contexts.motion->GetGroup(
          MotionMatcher::AllOf({MotionMatcher::Position(), MotionMatcher::RelativePosition()}))) {}

void MotionWorldUpdateSystem::Initialize() {
    // The world starts at x 0 with speed 0, so the row stands still until a speed is set.
    contexts_.motion->SetCarsMotionWorld(0).AddPosition({0, 0, motion_.WorldDepth()});
}

void MotionWorldUpdateSystem::Execute() {
    MotionEntity* world = contexts_.motion->carsMotionWorldEntity();
    if (world == nullptr) return;
    // A copy, moved once and then used for cars and cells alike, so their distances stay as they
    // are in the row. At speed 20, time scale 1 and a step of 0.02, x goes from 100 to 100.4, and
    // a car at relative x 12 lands on 112.4.
    engine::Vec3 origin = world->position().value;
    origin.x += world->carsMotionWorld().speed * TimeScaleOf(*world) * time_.DeltaTime();
    world->ReplacePosition(origin);
    placedCars_.ForEach([&](CarEntity& car) { car.ReplacePosition(origin + car.relativePosition().value); });
    placedCells_.ForEach([&](MotionEntity& cell) { cell.ReplacePosition(origin + cell.relativePosition().value); });
}

void MotionWorldUpdateSystem::TearDown() {
    if (MotionEntity* world = contexts_.motion->carsMotionWorldEntity()) world->Destroy();
}

// A destroyed car is watched as well as a moved one, because losing the last unfinished car or the
// nearest rival can also meet the stop condition.
MotionWorldStopSystem::MotionWorldStopSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector(
          {{&CarMatcher::Position(), GroupEvent::Added}, {&CarMatcher::Destroyed(), GroupEvent::Added}})),
      contexts_(contexts),
      aliveNotFinished_(CarContextExtension::GetAliveNotFinishedCars(*contexts.car)),
      aliveEnemies_(CarContextExtension::GetAliveEnemies(*contexts.car)),
      players_(CarContextExtension::GetLivePlayer(*contexts.car)) {}

// The car itself does not matter. Once the world's speed is 0 nothing passes, so the stop is not
// repeated.
bool MotionWorldStopSystem::Filter(CarEntity&) {
    const MotionEntity* world = contexts_.motion->carsMotionWorldEntity();
    return world != nullptr && world->carsMotionWorld().speed > 0;
}

void MotionWorldStopSystem::Execute(std::span<const Ref<CarEntity>>) {
    if (aliveNotFinished_.count() > 0) return;
    // The rule expects the player's car or its wreck; without either there is nobody to measure from.
    const CarEntity* player = players_.GetSingleEntity();
    if (player == nullptr || !player->hasPosition()) return;
    const float playerX = player->position().value.x;
    // Rivals behind the player give a negative distance and so prevent the stop. With the player
    // at 300 and rivals at 420 and 390, the nearest is 90 and the world rolls on; at 400 or more
    // for both, it stops.
    float nearest = std::numeric_limits<float>::max();
    aliveEnemies_.ForEach([&](CarEntity& enemy) { nearest = std::min(nearest, enemy.position().value.x - playerX); });
    if (nearest < kStopDistance) return;
    // With no rival alive, nearest keeps its huge starting value and gets this far, but the world
    // keeps its speed.
    if (aliveEnemies_.count() > 0) contexts_.motion->carsMotionWorldEntity()->ReplaceCarsMotionWorld(0);
    // The motion systems multiply a car's step by its time scale, so 0 also halts a rival's own
    // movement in the row.
    for (const auto& enemy : aliveEnemies_.GetEntities(buffer_)) enemy->ReplaceTimeScale(0);
}

MotionPlaceUpdateSystem::MotionPlaceUpdateSystem(Contexts& contexts)
    : rankedCars_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Position()})
              .NoneOf({CarMatcher::Appearing(), CarMatcher::Disappearing(), CarMatcher::Destroyed()}))) {}

void MotionPlaceUpdateSystem::Execute() {
    rankedCars_.GetEntities(cars_);
    // Sorts from last to first, so places count down: cars at 10, 40 and 25 become 10, 25, 40 and
    // get places 3, 2, 1. The order of cars with equal x is not defined.
    std::ranges::sort(cars_, {}, [](const auto& car) { return car->position().value.x; });
    const int count = static_cast<int>(cars_.size());
    for (int i = 0; i < count; ++i) {
        CarEntity& car = *cars_[static_cast<std::size_t>(i)];
        const int place = count - i;
        // Written only on a change, so that whatever reacts to places is not woken every step.
        if (!car.hasPlace() || car.place().value != place) car.ReplacePlace(place);
    }
}

// The flag and the wave number may arrive in either order, so both are watched and the filter
// waits until the car has the two.
MotionAppearingPlaceSystem::MotionAppearingPlaceSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector(
          {{&CarMatcher::Appearing(), GroupEvent::Added}, {&CarMatcher::WaveNumber(), GroupEvent::Added}})),
      contexts_(contexts) {}

bool MotionAppearingPlaceSystem::Filter(CarEntity& entity) {
    return entity.hasRelativePosition() && entity.isAppearing() && entity.hasWaveNumber();
}

void MotionAppearingPlaceSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    const auto edges = CameraService::GetRulesEdgesOnRoad(contexts_);
    if (!edges) return;
    const engine::Vec3 left = edges->leftEdge;
    const engine::Vec3 world = contexts_.motion->carsMotionWorldEntity()->position().value;
    for (const auto& car : entities) {
        // Turns a world point into a place in the row. With the border at 150 and the world at
        // 100, the car gets relative x 30, which the world update turns back into 130, 20 behind
        // the border.
        car->ReplaceRelativePosition({left.x - kOffscreenMargin - world.x, 0, left.z - world.z});
    }
}

MotionAppearingMoveSystem::MotionAppearingMoveSystem(Contexts& contexts, CarsMotionService& motion)
    : motion_(motion),
      appearingCars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Appearing(), CarMatcher::RelativePosition()})
                                                .NoneOf({CarMatcher::Finished()}))),
      placedCells_(
          contexts.motion->GetGroup(MotionMatcher::AllOf({MotionMatcher::Cell(), MotionMatcher::RelativePosition()}))) {
}

void MotionAppearingMoveSystem::Execute() {
    if (appearingCars_.count() == 0) return;
    placedCells_.GetEntities(cells_);
    // Cells are numbered from 0, so the front one has the highest index. It is looked up each
    // step, and the glide follows if another cell takes that index.
    const MotionEntity* front = CarsMotionService::GetCellWithIdx(cells_, static_cast<int>(cells_.size()) - 1);
    if (front == nullptr) return;
    const engine::Vec2 target(front->relativePosition().value);
    for (const auto& car : appearingCars_.GetEntities(cars_)) GlideTo(*car, target);
}

MotionDisappearingMoveSystem::MotionDisappearingMoveSystem(Contexts& contexts)
    : contexts_(contexts),
      disappearingCars_(
          contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Disappearing(), CarMatcher::RelativePosition()})
                                     .NoneOf({CarMatcher::Finished()}))) {}

void MotionDisappearingMoveSystem::Execute() {
    if (disappearingCars_.count() == 0) return;
    const auto edges = CameraService::GetRulesEdgesOnRoad(contexts_);
    if (!edges) return;
    const float worldX = contexts_.motion->carsMotionWorldEntity()->position().value.x;
    for (const auto& car : disappearingCars_.GetEntities(cars_)) {
        // The target is renewed each step because the border and the world move apart: a border at
        // 150 with the world at 100 gives 30, and at 152 with 100.4 it gives 31.6.
        GlideTo(*car, {edges->leftEdge.x - kOffscreenMargin - worldX, 0});
    }
}

MotionAppearingCameraTargetSystem::MotionAppearingCameraTargetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Culled(), GroupEvent::Removed}})) {}

// A car can leave and re-enter the picture at any time; only one still joining is given to the
// camera here.
bool MotionAppearingCameraTargetSystem::Filter(CarEntity& entity) { return entity.isAppearing() && !entity.isCulled(); }

void MotionAppearingCameraTargetSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) car->ReplaceCameraTarget(CameraTargetComponent::Mode::Relative);
}

MotionAppearingRemoveSystem::MotionAppearingRemoveSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::MotionSnappingPoint(), GroupEvent::Removed}})) {}

// MotionSnappingPointSystem removes the point on arrival, so its absence marks the end of the
// joining glide. Clearing the flag stops MotionAppearingMoveSystem from steering the car and lets
// it into the ranking and edge damping.
bool MotionAppearingRemoveSystem::Filter(CarEntity& entity) {
    return entity.isAppearing() && !entity.hasMotionSnappingPoint();
}

void MotionAppearingRemoveSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) car->isAppearing(false);
}

MotionCarPositionSystem::MotionCarPositionSystem(Contexts& contexts, IViewService& views)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Position(), GroupEvent::Added}})), views_(views) {}

bool MotionCarPositionSystem::Filter(CarEntity& entity) { return entity.hasPosition(); }

// Runs on changed positions only, so it has to follow the world update to show this step's place.
void MotionCarPositionSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) views_.SetPosition(*car);
}

}  // namespace game
