#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/ability.h"

namespace engine {
class Node;
class RigidBody;
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CarEntity;
class Contexts;
class Services;

// What the drone's view scripts share: the drone they are bound to, the game's contexts and services, and the way
// the drone's view is put at a place relative to the race's scrolling world.
class DroneViewBehaviour : public engine::Script, public IEventListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

protected:
    // The drone was bound; its listeners for the drone's events are registered on `holder`.
    virtual void OnBound(AbilityEntity& holder) = 0;
    virtual void OnUnbound() {}
    bool IsDrone(const AbilityEntity& entity) const { return drone_.get() == &entity; }
    // The share of a step that the drone's time scale lets it take: 1 without one, clamped to [0, 1].
    float StepShare() const;
    float DeltaTime() const;
    // Puts the drone's view where the car-relative place says, and the drone's place with it.
    void PlaceRelative(engine::Vec3 relative);
    // Follows the owner car at the height, one smoothed step at a time.
    void FollowOwner(float height, engine::Vec2& velocity);

    engine::ecs::Ref<AbilityEntity> drone_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;

private:
    engine::ecs::ListenerHolder<AbilityEntity> holder_;
};

// The drone's rise above its car: its height eases up to the hover height while the drone rises with the car.
class DroneLaunchBehaviour final : public DroneViewBehaviour, public IAnyDroneLaunchListener {
public:
    static constexpr float kHeight = 4.5f;
    static constexpr float kSeconds = 1.25f;

    static void Describe(engine::TypeBuilder<DroneLaunchBehaviour>& type);
    void OnFixedStep() override;
    void OnAnyDroneLaunch(AbilityEntity& entity, float time) override;

private:
    void OnBound(AbilityEntity& holder) override;
    void OnUnbound() override { rising_ = false; }

    bool rising_ = false;
    float fromHeight_ = 0;
    float elapsed_ = 0;
};

// The drone's hover: it keeps above its car, smoothed, at the height it rose to.
class DroneMoveBehaviour final : public DroneViewBehaviour,
                                 public IAnyDroneDurationListener,
                                 public IAnyDroneDurationRemovedListener {
public:
    static void Describe(engine::TypeBuilder<DroneMoveBehaviour>& type);
    void OnFixedStep() override;
    void OnAnyDroneDuration(AbilityEntity& entity, float time) override;
    void OnAnyDroneDurationRemoved(AbilityEntity& entity) override;

private:
    void OnBound(AbilityEntity& holder) override;
    void OnUnbound() override { hovering_ = false; }

    bool hovering_ = false;
    float height_ = 0;
    engine::Vec2 velocity_{0, 0};
};

// The drone's end: once its hover is over it sinks below its car and is gone.
class DroneHideBehaviour final : public DroneViewBehaviour,
                                 public IAnyDroneDurationRemovedListener,
                                 public IAnyDroneHideListener {
public:
    static constexpr float kDepth = -1.25f;
    static constexpr float kSeconds = 0.75f;

    static void Describe(engine::TypeBuilder<DroneHideBehaviour>& type);
    void OnFixedStep() override;
    void OnAnyDroneDurationRemoved(AbilityEntity& entity) override;
    void OnAnyDroneHide(AbilityEntity& entity, float time) override;

private:
    void OnBound(AbilityEntity& holder) override;
    void OnUnbound() override { sinking_ = false; }

    bool sinking_ = false;
    float fromHeight_ = 0;
    float elapsed_ = 0;
    engine::Vec2 velocity_{0, 0};
};

// The drone's turret: it turns to the drone's target and fires the card's bullets at it, one each time the fire
// rate's time has passed; a new target gets a full round again.
class DroneTargetBehaviour final : public DroneViewBehaviour,
                                   public IAbilityAnyTargetListener,
                                   public IAbilityAnyTargetRemovedListener,
                                   public IAnyDroneBulletListener {
public:
    static void Describe(engine::TypeBuilder<DroneTargetBehaviour>& type);
    void OnFixedStep() override;
    void OnAnyTarget(AbilityEntity& entity, engine::ecs::Ref<CarEntity> value) override;
    void OnAnyTargetRemoved(AbilityEntity& entity) override;
    void OnAnyDroneBullet(AbilityEntity& entity, engine::ecs::Ref<AbilityEntity> shotEffect) override;

    engine::Handle<engine::Node> turretTransform;
    engine::Handle<engine::Node> bulletTransform;

private:
    void OnBound(AbilityEntity& holder) override;
    void OnUnbound() override { target_.Reset(); }
    void Fire(float angle);

    engine::ecs::Ref<CarEntity> target_;
    int shotsFired_ = 0;
    float fireRate_ = 0;
    float timeForBullet_ = 0;
};

// A spent cartridge that drops from a drone's bullet, turned the bullet's way.
class DroneCartridgeBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<DroneCartridgeBehaviour>& type);
    void SetDirection(float degrees);
    void Drop(float seconds);
};

// A drone's bullet: it flies off toward its target as it leaves the turret, and the first touch of its target, and
// of no other car, hurts it once.
class DroneBulletBehaviour final : public engine::Script,
                                   public IEventListener,
                                   public engine::ContactListener,
                                   public IBulletDirectionListener,
                                   public IAbilityParentListener {
public:
    static constexpr float kWorldSpeedShare = 2.5f;
    static constexpr float kHitSeconds = 0.5f;

    static void Describe(engine::TypeBuilder<DroneBulletBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnFixedStep() override;
    void OnBulletDirection(AbilityEntity& entity, float direction) override;
    void OnParent(AbilityEntity& entity, engine::Handle<engine::Node> value, bool worldPositionStays) override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Handle<engine::RigidBody> body;
    engine::Handle<DroneCartridgeBehaviour> cartridge;

private:
    engine::ecs::Ref<AbilityEntity> bullet_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// On a car: the spark of a drone bullet's hit on this car rides on the car.
class DroneBulletHitBehaviour final : public engine::Script, public IEventListener, public IAnyDroneBulletHitListener {
public:
    static void Describe(engine::TypeBuilder<DroneBulletHitBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyDroneBulletHit(AbilityEntity& entity) override;

private:
    engine::ecs::Ref<CarEntity> car_;
    engine::ecs::ListenerHolder<AbilityEntity> holder_;
};

// Makes the drone's view scripts known to content.
void RegisterDroneViewTypes(engine::TypeRegistry& types);

}  // namespace game
