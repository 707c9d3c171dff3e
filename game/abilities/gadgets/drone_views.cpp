/*
 * Moves a drone's view through rise, hover and sinking, aims and fires its turret, and carries its
 * bullets to their hit. The scripts on the drone hear the events of other drones too and act only
 * on their own; rise, hover and sinking pass the height on through the drone's relative position.
 * The turret creates bullet and flash entities and sets their views at the muzzle when the
 * bullet's event comes back. A bullet that touches its target creates the damage, the result and a
 * spark, and a script on the hit car takes the spark's view as its child.
 */
#include "game/abilities/gadgets/drone_views.h"

#include <algorithm>
#include <cmath>

#include "engine/math/smooth_damp.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/cars/car_health_systems.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/views/car_effect_views.h"

namespace game {

namespace {

using engine::ecs::Ref;

// Bullets live this long unless they hit, and their muzzle flash this long.
constexpr float kBulletSeconds = 3;
constexpr float kShotSeconds = 0.5f;
// A round of shots spreads over a little less than the drone's time.
constexpr float kFireRateSpread = 1.2f;

// Turns about the z axis, counterclockwise for positive degrees, as the race is played in the x-y
// plane.
engine::Quat TurnedBy(float degrees) { return glm::angleAxis(glm::radians(degrees), engine::Vec3{0, 0, 1}); }

}  // namespace

// --- the drone's shared view

void DroneViewBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // An entity of another kind leaves the script unbound: drone_ stays empty, and the steps check
    // it before they do anything.
    auto* drone = dynamic_cast<AbilityEntity*>(&entity);
    if (drone == nullptr) return;
    drone_ = Ref<AbilityEntity>(*drone);
    contexts_ = &game.contexts;
    services_ = &game.services;
    // This comes last because OnBound may already use the drone and the services, as
    // DroneMoveBehaviour does to store the first relative position.
    OnBound(holder_.Create(*game.contexts.ability));
}

void DroneViewBehaviour::DestroyListeners() {
    OnUnbound();
    // The listeners of the derived scripts sit on the holder, so they go with it and no script
    // takes its own off.
    holder_.Destroy();
    drone_.Reset();
}

float DroneViewBehaviour::StepShare() const {
    // A scale above 1 does not speed the drone up, and a scale of 0 holds it in place.
    return drone_ && drone_->hasTimeScale() ? std::clamp(drone_->timeScale().value, 0.0f, 1.0f) : 1.0f;
}

float DroneViewBehaviour::DeltaTime() const { return services_->timeService()->DeltaTime(); }

void DroneViewBehaviour::PlaceRelative(engine::Vec3 relative) {
    const engine::Vec3 world = services_->carsMotionService()->GetWorldPositionFromRelativePosition(relative);
    node().SetPosition(world);
    drone_->ReplaceRelativePosition(relative);
    // The world position is written in place, without a Replace call, and only when the drone has
    // one; the relative position is replaced, which also adds it when it is not there yet.
    if (drone_->hasPosition()) drone_->position().value = world;
}

// Only x is taken from the car. The height is the caller's, in the coordinates of the scrolling
// world and not counted from the car, and z stays as it is. The velocity is the smoothing's memory
// between steps, so each caller keeps its own and sets it to zero when a drone is bound.
void DroneViewBehaviour::FollowOwner(float height, engine::Vec2& velocity) {
    const CarEntity* owner = drone_->hasHandler() ? drone_->handler().value.get() : nullptr;
    if (owner == nullptr || !owner->hasPosition()) return;
    CarsMotionService& motion = *services_->carsMotionService();
    const engine::Vec3 goal = motion.GetRelativePositionFromWorldPosition(owner->position().value);
    // The stored place is preferred; the node's own place serves only until a first one is stored.
    const engine::Vec3 current = drone_->hasRelativePosition()
                                     ? drone_->relativePosition().value
                                     : motion.GetRelativePositionFromWorldPosition(node().position());
    const auto* info = drone_->droneElement().info;
    const engine::Vec2 from{current.x, current.y};
    const engine::Vec2 to = engine::SmoothDamp(from, engine::Vec2{goal.x, height}, velocity, info->catchUpTime,
                                               info->catchUpSpeed, DeltaTime());
    // The time scale cuts the smoothed step: from x 2 toward a smoothed 3, a scale of 0.5 ends at
    // 2.5.
    const engine::Vec2 step = from + (to - from) * StepShare();
    PlaceRelative({step.x, step.y, current.z});
}

// --- rise

void DroneLaunchBehaviour::Describe(engine::TypeBuilder<DroneLaunchBehaviour>& type) {
    type.Name("DroneLaunchBehaviour").Base<engine::Script>();
}

void DroneLaunchBehaviour::OnBound(AbilityEntity& holder) {
    rising_ = false;
    holder.AddAnyDroneLaunchListener(engine::Handle<DroneLaunchBehaviour>(this));
}

void DroneLaunchBehaviour::OnAnyDroneLaunch(AbilityEntity& entity, float) {
    if (!IsDrone(entity)) return;
    rising_ = true;
    elapsed_ = 0;
    // The start height is the node's world height, so the rise begins without a jump wherever the
    // car's body put the drone.
    fromHeight_ = node().position().y;
}

void DroneLaunchBehaviour::OnFixedStep() {
    // The launch component ends the rise, not kSeconds: a showTime shorter than kSeconds stops it
    // early, and the hover then keeps the height reached by then.
    if (!rising_ || !drone_ || !drone_->hasDroneLaunch()) return;
    elapsed_ += DeltaTime();
    const float t = std::min(1.0f, elapsed_ / kSeconds);
    // From height 0.5, an eased value of 0.5 gives 0.5 + (4.5 - 0.5) * 0.5 = 2.5. Past kSeconds t
    // stays 1 and the goal stays at kHeight.
    const float height = fromHeight_ + (kHeight - fromHeight_) * engine::EaseValue(engine::kDefaultEase, t);
    engine::Vec3 at = node().position();
    // Only the height is changed here; sideways the drone is carried by the car's body, its parent
    // during the rise.
    at.y += (height - at.y) * StepShare();
    node().SetPosition(at);
    if (drone_->hasPosition()) drone_->position().value = at;
    // The hover reads its height from this value when it starts, so it has to be kept up to date
    // during the rise.
    drone_->ReplaceRelativePosition(services_->carsMotionService()->GetRelativePositionFromWorldPosition(at));
}

// --- hover

void DroneMoveBehaviour::Describe(engine::TypeBuilder<DroneMoveBehaviour>& type) {
    type.Name("DroneMoveBehaviour").Base<engine::Script>();
}

void DroneMoveBehaviour::OnBound(AbilityEntity& holder) {
    hovering_ = false;
    // The drone's view is marked for pooling and may have served another drone, so no speed or
    // flag of an earlier hover may remain.
    velocity_ = {0, 0};
    // Makes sure that a relative position exists before the hover starts, since OnAnyDroneDuration
    // reads it without a check.
    drone_->ReplaceRelativePosition(
        services_->carsMotionService()->GetRelativePositionFromWorldPosition(node().position()));
    holder.AddAnyDroneDurationListener(engine::Handle<DroneMoveBehaviour>(this));
    holder.AddAnyDroneDurationRemovedListener(engine::Handle<DroneMoveBehaviour>(this));
}

void DroneMoveBehaviour::OnAnyDroneDuration(AbilityEntity& entity, float) {
    if (!IsDrone(entity)) return;
    hovering_ = true;
    // The drone keeps the height it rose to, relative to the scrolling world.
    height_ = drone_->relativePosition().value.y;
}

void DroneMoveBehaviour::OnAnyDroneDurationRemoved(AbilityEntity& entity) {
    if (IsDrone(entity)) hovering_ = false;
}

void DroneMoveBehaviour::OnFixedStep() {
    // The hide component is checked besides the flag, so hover and sinking, which both use
    // FollowOwner, do not move the drone in the same step.
    if (hovering_ && drone_ && drone_->hasDroneDuration() && !drone_->hasDroneHide()) FollowOwner(height_, velocity_);
}

// --- sinking

void DroneHideBehaviour::Describe(engine::TypeBuilder<DroneHideBehaviour>& type) {
    type.Name("DroneHideBehaviour").Base<engine::Script>();
}

void DroneHideBehaviour::OnBound(AbilityEntity& holder) {
    sinking_ = false;
    velocity_ = {0, 0};
    holder.AddAnyDroneDurationRemovedListener(engine::Handle<DroneHideBehaviour>(this));
    holder.AddAnyDroneHideListener(engine::Handle<DroneHideBehaviour>(this));
}

void DroneHideBehaviour::OnAnyDroneDurationRemoved(AbilityEntity& entity) {
    // Starts the sinking: DroneHideSystem counts this time down and then destroys the drone. A
    // drone that is already destroyed gets no sinking.
    if (IsDrone(entity) && !drone_->isDestroyed()) drone_->ReplaceDroneHide(drone_->droneElement().info->hideTime);
}

void DroneHideBehaviour::OnAnyDroneHide(AbilityEntity& entity, float) {
    if (!IsDrone(entity)) return;
    sinking_ = true;
    elapsed_ = 0;
    fromHeight_ = drone_->hasRelativePosition() ? drone_->relativePosition().value.y : node().position().y;
}

void DroneHideBehaviour::OnFixedStep() {
    // The sinking moves the drone until the hide component is gone; if hideTime is longer than
    // kSeconds, the goal height rests at kDepth for the remainder.
    if (!sinking_ || !drone_ || !drone_->hasDroneHide()) return;
    elapsed_ += DeltaTime();
    const float t = std::min(1.0f, elapsed_ / kSeconds);
    // From height 4.5, an eased value of 0.5 asks for 4.5 + (-1.25 - 4.5) * 0.5 = 1.625.
    // FollowOwner smooths toward that, so the drone trails the curve a little and keeps following
    // its car sideways.
    FollowOwner(fromHeight_ + (kDepth - fromHeight_) * engine::EaseValue(engine::kDefaultEase, t), velocity_);
}

// --- turret

void DroneTargetBehaviour::Describe(engine::TypeBuilder<DroneTargetBehaviour>& type) {
    type.Name("DroneTargetBehaviour").Base<engine::Script>();
    type.Field("turretTransform", &DroneTargetBehaviour::turretTransform).Required();
    type.Field("bulletTransform", &DroneTargetBehaviour::bulletTransform).Required();
}

void DroneTargetBehaviour::OnBound(AbilityEntity& holder) {
    target_.Reset();
    holder.AddAbilityAnyTargetListener(engine::Handle<DroneTargetBehaviour>(this));
    holder.AddAbilityAnyTargetRemovedListener(engine::Handle<DroneTargetBehaviour>(this));
    holder.AddAnyDroneBulletListener(engine::Handle<DroneTargetBehaviour>(this));
}

void DroneTargetBehaviour::OnAnyTarget(AbilityEntity& entity, Ref<CarEntity> value) {
    if (!IsDrone(entity)) return;
    // The reference can be empty, when the selector no longer finds a car; the fixed step then
    // neither turns nor fires.
    target_ = value;
    shotsFired_ = 0;
    timeForBullet_ = 0;
    const DroneAbilityInfo& info = *drone_->droneElement().info;
    // These are the seconds between two shots: a duration of 6 with 5 bullets gives 6 / (5 * 1.2)
    // = 1, so the round takes about 5 of the 6 seconds. The tuning's duration is used, so a perk's
    // longer hover does not slow the shots. Without bullets the guard avoids a division by zero,
    // and the shot count below lets nothing be fired.
    fireRate_ = info.bulletsCount > 0 ? info.duration / (info.bulletsCount * kFireRateSpread) : 0;
}

void DroneTargetBehaviour::OnAnyTargetRemoved(AbilityEntity& entity) {
    if (IsDrone(entity)) target_.Reset();
}

void DroneTargetBehaviour::OnAnyDroneBullet(AbilityEntity& entity, Ref<AbilityEntity> shotEffect) {
    // The entity is the bullet here, so the drone is found through the bullet's handler; bullets
    // of other drones are left to their own turrets.
    if (!entity.hasAbilityHandler() || !IsDrone(*entity.abilityHandler().value) || !bulletTransform) return;
    const engine::Vec3 muzzle = bulletTransform->position();
    if (entity.hasView() && entity.view().value) entity.view().value->SetPosition(muzzle);
    if (shotEffect && shotEffect->hasView() && shotEffect->view().value) shotEffect->view().value->SetPosition(muzzle);
}

void DroneTargetBehaviour::OnFixedStep() {
    if (!drone_ || !target_ || target_->isDestroyed() || !target_->hasPosition() || drone_->hasDroneHide() ||
        !turretTransform)
        return;
    const engine::Vec3 turret = turretTransform->position();
    const engine::Vec3 aim = target_->position().value;
    // The turret's art points down: it turns from there, and leans a little ahead of the car it follows.
    float angle = glm::degrees(std::atan2(aim.y - turret.y, aim.x - turret.x)) + 90 + turretTransform->rotation().z;
    // The lean depends on the side: -20 becomes -10 and 30 becomes 25, with 0 counted on the
    // positive side.
    angle += angle < 0 ? 10.0f : -5.0f;
    turretTransform->SetRotation(TurnedBy(angle));
    // Time is gathered until it reaches the rate, and the shot falls in the step after that. The
    // drone's time scale slows the gathering, so a slowed drone also fires more slowly. After the
    // last bullet the turret keeps turning but stays silent until a target event starts a new
    // round.
    if (fireRate_ > timeForBullet_) {
        timeForBullet_ += DeltaTime() * TimeScaleOf(*drone_);
    } else if (shotsFired_ < drone_->droneElement().info->bulletsCount) {
        Fire(angle);
        timeForBullet_ = 0;
        ++shotsFired_;
    }
}

// The muzzle flash is an entity of its own, because it ends after kShotSeconds while the bullet
// may fly on for kBulletSeconds.
void DroneTargetBehaviour::Fire(float angle) {
    AbilityContext& abilities = *contexts_->ability;
    AbilityEntity& shot = abilities.CreateEntity();
    shot.AddAsset(AbilityEffectPath(AbilityVfxType::DroneShot));
    shot.AddParent(bulletTransform, false);
    shot.AddTimeRemaining(kShotSeconds);
    shot.isDestroyOnTimeRemainingRemove(true);
    shot.isPoolView(true);

    AbilityEntity& bullet = abilities.CreateEntity();
    bullet.AddAsset(AbilityElementPath(AbilityElementType::DroneBullet));
    bullet.AddParent(bulletTransform, false);
    // The same angle turns turret and bullet, and the bullet flies along its own down, so it
    // leaves the way the turret points.
    bullet.AddBulletDirection(angle);
    bullet.AddTimeRemaining(kBulletSeconds);
    // The target is fixed at the shot: if the drone turns to another car, the bullet can still hit
    // only this one.
    bullet.AddTarget(target_);
    bullet.AddLevel(drone_->level().value);
    // The hit finds the owner car through the drone, and OnAnyDroneBullet needs this handler to
    // recognise the bullet as its own.
    bullet.AddAbilityHandler(drone_);
    bullet.isDestroyOnTimeRemainingRemove(true);
    bullet.isPoolView(true);
    // Added last, so that whoever hears the event finds the bullet's handler and its other
    // components in place.
    bullet.AddDroneBullet(Ref<AbilityEntity>(shot));
    services_->soundService()->PlaySound(AudioKeys::Ability::Drone::SHOOT);
}

// --- bullets

void DroneCartridgeBehaviour::Describe(engine::TypeBuilder<DroneCartridgeBehaviour>& type) {
    type.Name("DroneCartridgeBehaviour").Base<engine::Script>();
}

void DroneCartridgeBehaviour::SetDirection(float degrees) {
    node().SetRotation(TurnedBy(degrees));
    // Back to the parent's origin, so an earlier drop does not shift the start of this one.
    node().SetLocalPosition({0, 0, 0});
}

void DroneCartridgeBehaviour::Drop(float seconds) {
    // It drops along its own down, a unit a second.
    const engine::Vec3 down = node().localRotation() * engine::Vec3{0, -1, 0};
    node().SetLocalPosition(node().localPosition() + down * seconds);
}

void DroneBulletBehaviour::Describe(engine::TypeBuilder<DroneBulletBehaviour>& type) {
    type.Name("DroneBulletBehaviour").Base<engine::Script>();
    type.Field("body", &DroneBulletBehaviour::body).Required();
    // Not required: a bullet without a cartridge works, and each use checks for it.
    type.Field("cartridge", &DroneBulletBehaviour::cartridge);
}

void DroneBulletBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* bullet = dynamic_cast<AbilityEntity*>(&entity);
    if (bullet == nullptr) return;
    bullet_ = Ref<AbilityEntity>(*bullet);
    contexts_ = &game.contexts;
    services_ = &game.services;
    // The push in OnParent is added to the body's velocity, so any speed from an earlier flight
    // must be cleared first.
    if (body) body->SetVelocity({0, 0});
    // These listeners are set on the bullet entity itself and not on a holder, so DestroyListeners
    // has to take off each one added here.
    bullet->AddBulletDirectionListener(engine::Handle<DroneBulletBehaviour>(this));
    bullet->AddAbilityParentListener(engine::Handle<DroneBulletBehaviour>(this));
}

void DroneBulletBehaviour::DestroyListeners() {
    if (bullet_) {
        bullet_->RemoveBulletDirectionListener(engine::Handle<DroneBulletBehaviour>(this));
        bullet_->RemoveAbilityParentListener(engine::Handle<DroneBulletBehaviour>(this));
    }
    bullet_.Reset();
}

void DroneBulletBehaviour::OnBulletDirection(AbilityEntity&, float direction) {
    if (contexts_->motion->carsMotionWorldEntity() == nullptr) return;
    node().SetRotation(TurnedBy(direction));
    if (cartridge) cartridge->SetDirection(direction);
}

void DroneBulletBehaviour::OnFixedStep() {
    if (bullet_ && cartridge && services_ != nullptr) cartridge->Drop(services_->timeService()->DeltaTime());
}

void DroneBulletBehaviour::OnParent(AbilityEntity&, engine::Handle<engine::Node>, bool) {
    if (contexts_->motion->carsMotionWorldEntity() == nullptr || !body) return;
    // The art points down, so down is forward: at 0 degrees the bullet flies along -y, at 90
    // degrees along +x.
    const engine::Vec3 down = node().rotation() * engine::Vec3{0, -1, 0};
    // The push grows with the race's speed: a world speed of 10 gives an impulse of 25.
    const float push = kWorldSpeedShare * services_->carsMotionService()->WorldSpeed();
    body->AddImpulse(engine::Vec2{down.x, down.y} * push);
}

void DroneBulletBehaviour::OnTriggerEnter(engine::Collider& other) {
    // The bullet is marked destroyed at the end of a hit, so another contact before it is gone
    // does no second damage.
    if (!bullet_ || bullet_->isDestroyed() || !bullet_->hasTarget()) return;
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    CarEntity* car = provider != nullptr ? provider->Entity() : nullptr;
    // Only its own target: a bullet flies through every other car.
    if (car == nullptr || car != bullet_->target().value.get()) return;
    // The tuning is looked up by the bullet's own level, so the damage does not depend on the
    // drone still being there.
    const auto* info = LoadAbilityInfo<DroneAbilityInfo>(CardType::Drone, bullet_->level().value);
    AbilityEntity* drone = bullet_->hasAbilityHandler() ? bullet_->abilityHandler().value.get() : nullptr;
    CarEntity* owner = drone != nullptr && drone->hasHandler() ? drone->handler().value.get() : nullptr;
    // Without an owner the damage is still dealt, but no result is reported. A level that the card
    // lacks deals no damage, yet the bullet still ends in a spark.
    if (info != nullptr) CreateDamageInstance(*contexts_->car, *car, info->damage, CardType::Drone, owner);
    if (owner != nullptr) {
        // Blocking only chooses which result is reported here; the damage instance has been made
        // either way.
        const bool blocked = DamageBlockers(*contexts_).StopsHit(*car);
        services_->abilityResultService()->CreateAbilityResult(
            blocked ? AbilityResultType::Blocked : AbilityResultType::Success, *owner, *car, CardType::Drone, true);
    }
    // The spark shows where the bullet meets the car along its flight.
    const engine::Vec3 from = node().position();
    const engine::Vec3 flight = node().rotation() * engine::Vec3{0, -1, 0};
    engine::Vec3 at = from;
    // A ray that meets nothing leaves the spark at the bullet's own position.
    if (const auto hit = engine::PhysicsWorld::Of(node().world()).Raycast({from.x, from.y}, {flight.x, flight.y}, 2))
        at = {hit->point.x, hit->point.y, from.z};
    // The depth comes from the car, not the bullet, so the spark lies at the car's depth.
    at.z = car->hasPosition() ? car->position().value.z : at.z;
    AbilityEntity& spark = contexts_->ability->CreateEntity();
    spark.isDroneBulletHit(true);
    spark.isDestroyOnTimeRemainingRemove(true);
    // The spark's handler is the car that was hit, not the drone's owner; DroneBulletHitBehaviour
    // finds its car by it.
    spark.AddHandler(Ref<CarEntity>(*car));
    spark.AddTimeRemaining(kHitSeconds);
    spark.AddAsset(AbilityEffectPath(AbilityVfxType::DroneHit));
    spark.AddPosition(at);
    bullet_->isDestroyed(true);
}

// --- on the car

void DroneBulletHitBehaviour::Describe(engine::TypeBuilder<DroneBulletHitBehaviour>& type) {
    type.Name("DroneBulletHitBehaviour").Base<engine::Script>();
}

void DroneBulletHitBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (car == nullptr) return;
    car_ = Ref<CarEntity>(*car);
    holder_.Create(*game.contexts.ability).AddAnyDroneBulletHitListener(engine::Handle<DroneBulletHitBehaviour>(this));
}

void DroneBulletHitBehaviour::DestroyListeners() {
    holder_.Destroy();
    car_.Reset();
}

void DroneBulletHitBehaviour::OnAnyDroneBulletHit(AbilityEntity& spark) {
    // The scripts on the other cars hear this spark as well; only the one on the hit car goes on.
    if (!car_ || !spark.hasHandler() || spark.handler().value != car_) return;
    // The world position is kept, so the spark stays at the point of the hit and from then on
    // moves with the car.
    if (spark.hasView() && spark.view().value) spark.view().value->SetParent(&node(), true);
}

void RegisterDroneViewTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<DroneLaunchBehaviour>(types);
    engine::AddScriptType<DroneMoveBehaviour>(types);
    engine::AddScriptType<DroneHideBehaviour>(types);
    engine::AddScriptType<DroneTargetBehaviour>(types);
    engine::AddScriptType<DroneCartridgeBehaviour>(types);
    engine::AddScriptType<DroneBulletBehaviour>(types);
    engine::AddScriptType<DroneBulletHitBehaviour>(types);
}

}  // namespace game
