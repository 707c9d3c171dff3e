/*
 * Turns a car's destruction into an explosion and a wreck, follows the wreck until the player has
 * left it behind, and manages the culling spheres that cars hold. The explosion and wreck systems
 * react to the same event and skip culled cars, so they depend on the flag that the culling update
 * sets. A sphere is taken with Pop, remembered by index in the car's culling data and given back
 * with Push. The explosion needs that culling data, so it has to run before the system that strips
 * it from destroyed cars.
 */
#include "game/race/cars/destroyed_car_systems.h"

#include <array>
#include <stdexcept>

#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "game/core/views/asset_paths.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/camera/culling_controller.h"
#include "game/race/cars/car_context_extension.h"
#include "game/types/car_vfx_type.h"
#include "game/types/position_provider.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// The explosions a destroyed car may burst into.
constexpr std::array kCarExplosions{CarVfxType::ExplosionPartsCamera};
constexpr float kExplosionSeconds = 2;
// A wreck's spin, and the lift and the share of the world's speed it is thrown with.
constexpr float kWreckTorqueMin = 16, kWreckTorqueMax = 22;
constexpr float kWreckLift = 20, kWreckCarry = 1.1f;
constexpr float kWreckThrowMin = 0.9f, kWreckThrowMax = 1.1f;
// How far behind the player a wreck lies before it goes, in metres.
constexpr float kWreckLeftBehind = 50;

// The collectors are given this matcher's address, so it is a static that outlives the call, and
// both systems share it.
const Matcher& DestroyedCar() {
    static const Matcher matcher = CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Destroyed()});
    return matcher;
}

// Checked again when the system runs, as the event only tells that the car matched at some moment.
// The wrecks made below get no car component, so destroying one sets off no second explosion or
// wreck.
bool SeenWhenDestroyed(const CarEntity& car) { return car.isDestroyed() && car.hasCar() && !car.isCulled(); }

}  // namespace

CreateCarExplosionSystem::CreateCarExplosionSystem(Contexts& contexts, engine::Random& random)
    : ReactiveSystem(contexts.car->CreateCollector({{&DestroyedCar(), GroupEvent::Added}})),
      contexts_(contexts),
      random_(random) {}

bool CreateCarExplosionSystem::Filter(CarEntity& entity) {
    return SeenWhenDestroyed(entity) && entity.hasCullingData() && entity.hasPosition();
}

void CreateCarExplosionSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        // The size serves as an upper bound that must itself not be drawn, or the index would run
        // past the array. With one entry the index is 0.
        const CarVfxType explosion = kCarExplosions[static_cast<std::size_t>(random_.Range(0, kCarExplosions.size()))];
        AbilityEntity& effect = contexts_.ability->CreateEntity();
        effect.AddAsset(AssetsPathVfx::Car().at(explosion));
        effect.AddWheel(car->car().type);
        effect.AddParent({}, /*worldPositionStays=*/true);
        effect.AddPosition(car->position().value);
        // The effect is an entity of its own that carries its time and the flag tied to it, so it
        // does not depend on the car lasting, and this system need not keep track of it.
        effect.AddTimeRemaining(kExplosionSeconds);
        effect.isDestroyOnTimeRemainingRemove(true);
        effect.isPoolView(true);
    }
}

CreateCarKilledViewSystem::CreateCarKilledViewSystem(Contexts& contexts, engine::Random& random)
    : ReactiveSystem(contexts.car->CreateCollector({{&DestroyedCar(), GroupEvent::Added}})),
      contexts_(contexts),
      random_(random),
      gathering_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CarGatheredDamage(), CarMatcher::Handler()})
                                            .NoneOf({CarMatcher::Destroyed()}))) {}

// Execute reads the body's position without a check, so a car whose body is absent or null must be
// turned away here.
bool CreateCarKilledViewSystem::Filter(CarEntity& entity) {
    return SeenWhenDestroyed(entity) && entity.hasBodyPosition() && entity.bodyPosition().value;
}

void CreateCarKilledViewSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    const MotionEntity* world = contexts_.motion->carsMotionWorldEntity();
    // Without a world entity the speed counts as 0, and the wreck is thrown straight up.
    const float worldSpeed = world != nullptr ? world->carsMotionWorld().speed : 0.0f;
    for (const auto& car : entities) {
        CarEntity& wreck = contexts_.car->CreateEntity();
        wreck.isCarKilled(true);
        // The player mark matters later: CarKilledDestroySystem leaves wrecks with it out of its
        // clearing, and may measure the distance to the others from it.
        wreck.isPlayer(car->isPlayer());
        wreck.AddPosition(car->bodyPosition().value->GetPosition());
        const float torque = random_.RangeInclusive(kWreckTorqueMin, kWreckTorqueMax);
        // The size is drawn first and the direction apart from it, so the spin is between 16 and
        // 22 either way and never near zero. A torque of 18 with a draw of 0.3 becomes -18.
        wreck.AddCarTorque(random_.ValueInclusive() <= 0.5f ? -torque : torque);
        wreck.AddAsset(AssetsPathCars::GetGameKilled(car->car().type));
        if (car->hasCarSortingOrder()) wreck.AddCarSortingOrder(car->carSortingOrder().value);
        wreck.isPoolView(true);
        const float thrown = random_.RangeInclusive(kWreckThrowMin, kWreckThrowMax);
        // One factor scales both parts, so the strength varies but not the angle. At a world speed
        // of 30 the base is 33 forward and 20 up; a factor of 0.9 gives 29.7 and 18, and 1.1 gives
        // 36.3 and 22.
        wreck.AddCarImpulse(engine::Vec2{kWreckCarry * worldSpeed, kWreckLift} * thrown);
        if (car->hasScale()) wreck.AddScale(car->scale().value);
        // The damage that wrecked the car still shows, over its wreck and at once, since nothing more adds to it.
        for (const auto& number : gathering_.GetEntities(buffer_)) {
            // The group holds the numbers of other cars too, which must keep their handler. A
            // number that has been handed over names the wreck, so a later car in the same batch
            // does not match it.
            if (number->handler().value != car) continue;
            number->ReplaceHandler(Ref<CarEntity>(wreck));
            if (number->hasTimeRemaining()) number->RemoveTimeRemaining();
        }
    }
}

CarKilledPositionUpdateSystem::CarKilledPositionUpdateSystem(Contexts& contexts)
    : wrecks_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::CarKilled(), CarMatcher::BodyPosition()}).NoneOf({CarMatcher::Destroyed()}))) {
}

void CarKilledPositionUpdateSystem::Execute() {
    wrecks_.ForEach([](CarEntity& wreck) {
        // A wreck whose body is null keeps the position it last had.
        if (!wreck.bodyPosition().value) return;
        const engine::Vec3 body = wreck.bodyPosition().value->GetPosition();
        if (wreck.hasPosition()) {
            wreck.position().value = body;
        } else {
            // Position is not part of this group's matcher, so adding it does not change the group
            // while ForEach walks it.
            wreck.AddPosition(body);
        }
    });
}

// Either event only wakes the system: any entity that gains a position will do, such as a car that
// is still racing. The wrecks to judge come from the group, not from the collected entities. The
// player's own wreck is excluded there, so it is not cleared here however far things move on.
CarKilledDestroySystem::CarKilledDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector(
          {{&CarMatcher::CarKilled(), GroupEvent::Added}, {&CarMatcher::Position(), GroupEvent::Added}})),
      players_(CarContextExtension::GetLivePlayer(*contexts.car)),
      wrecks_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CarKilled(), CarMatcher::Position()})
                                         .NoneOf({CarMatcher::Player(), CarMatcher::Destroyed()}))) {}

bool CarKilledDestroySystem::Filter(CarEntity& entity) { return entity.hasPosition(); }

void CarKilledDestroySystem::Execute(std::span<const Ref<CarEntity>>) {
    // Measured from the player's car, or its wreck once it is destroyed; without either there is nobody to leave
    // wrecks behind.
    const CarEntity* player = players_.GetSingleEntity();
    if (player == nullptr || !player->hasPosition()) return;
    const float playerX = player->position().value.x;
    // Flagging a wreck as destroyed takes it out of the group, so the loop runs over the buffer
    // instead of the group itself.
    for (const auto& wreck : wrecks_.GetEntities(buffer_)) {
        // The limit is inclusive: with the player at 120, a wreck at 70 goes and one at 71 stays.
        // A wreck ahead of the player gives a negative distance and stays.
        if (playerX - wreck->position().value.x >= kWreckLeftBehind) wreck->isDestroyed(true);
    }
}

// The car component and the position may arrive in either order, so both are watched, and the
// filter waits until the two are there.
CarsCullingCreateSystem::CarsCullingCreateSystem(Contexts& contexts, CullingController& culling)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Car(), GroupEvent::Added},
                                                    {&CarMatcher::CarKilled(), GroupEvent::Added},
                                                    {&CarMatcher::Position(), GroupEvent::Added}})),
      culling_(culling) {}

bool CarsCullingCreateSystem::Filter(CarEntity& entity) {
    // Position events can come again for the same car. Without the last check it would take a
    // second sphere, and the index of the first would be lost and never given back.
    return entity.hasCar() && entity.hasPosition() && !entity.hasCullingData();
}

void CarsCullingCreateSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        const std::optional<int> sphere =
            culling_.Pop(car->position().value, CullingDataComponent::DefaultSphereRadius);
        // An empty result means that no sphere could be had. A car without one would be missing
        // from the culling update, so this stops with an exception.
        if (!sphere) throw std::logic_error("Can't create culling data for new cell!");
        car->AddCullingData(*sphere);
    }
}

CarsCullingScaleSystem::CarsCullingScaleSystem(Contexts& contexts, CullingController& culling)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Scale(), GroupEvent::AddedOrRemoved},
                                                    {&CarMatcher::CullingData(), GroupEvent::Added},
                                                    {&CarMatcher::Position(), GroupEvent::Added}})),
      culling_(culling) {}

bool CarsCullingScaleSystem::Filter(CarEntity& entity) {
    // A destroyed car is left to CarsCullingDestroySystem, which gives its sphere back; it must
    // not be handed a new one here.
    return entity.hasCullingData() && entity.hasPosition() && !entity.isDestroyed();
}

void CarsCullingScaleSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        // The old sphere goes back before a new one is asked for, so the exchange does not need a
        // spare sphere. The index may change, so it has to be stored again below.
        culling_.Push(car->cullingData().sphereIdx);
        const std::optional<int> sphere =
            culling_.Pop(car->position().value, CullingDataComponent::DefaultSphereRadius);
        if (!sphere) throw std::logic_error("Can't get new culling sphere!");
        car->ReplaceCullingData(*sphere);
    }
}

CarsCullingDestroySystem::CarsCullingDestroySystem(Contexts& contexts, CullingController& culling)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
      culling_(culling),
      held_(contexts.car->GetGroup(CarMatcher::CullingData())) {}

void CarsCullingDestroySystem::TearDown() {
    // Removing the culling data takes the car out of held_, so the loop runs over the buffer.
    for (const auto& car : held_.GetEntities(buffer_)) {
        culling_.Push(car->cullingData().sphereIdx);
        car->RemoveCullingData();
    }
}

// Requiring the culling data keeps a sphere from being given back twice, since the first return
// also removes the data.
bool CarsCullingDestroySystem::Filter(CarEntity& entity) { return entity.hasCullingData() && entity.isDestroyed(); }

void CarsCullingDestroySystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        // The index lives in the component, so it has to be read before the component is removed.
        culling_.Push(car->cullingData().sphereIdx);
        car->RemoveCullingData();
    }
}

// Destroyed cars are not excluded, so a car is still updated for as long as it holds its sphere.
CarsCullingUpdateSystem::CarsCullingUpdateSystem(Contexts& contexts, CullingController& culling)
    : culling_(culling),
      cars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CullingData(), CarMatcher::Position()}))),
      wrecks_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CarKilled(), CarMatcher::Position()}))) {}

void CarsCullingUpdateSystem::Execute() {
    for (const auto& car : cars_.GetEntities(buffer_)) {
        const int sphere = car->cullingData().sphereIdx;
        // The sphere is moved to the car before the two questions about it are asked. Their
        // answers are kept apart: one sets the culled flag, which decides whether a destroyed car
        // leaves an explosion and a wreck, the other the on-screen flag.
        culling_.SetSpherePosition(sphere, car->position().value);
        car->isCulled(!culling_.IsSphereVisible(sphere));
        car->isOnScreen(culling_.IsSphereShown(sphere));
    }
    // With no sphere to ask about, a wreck is tested by its position and the default radius, and
    // its culled flag is not touched. The loop reuses buffer_, so it has to come after the cars
    // are done.
    for (const auto& wreck : wrecks_.GetEntities(buffer_)) {
        wreck->isOnScreen(culling_.IsShown(wreck->position().value, CullingDataComponent::DefaultSphereRadius));
    }
}

}  // namespace game
