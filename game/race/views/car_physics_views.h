#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"
#include "game/types/car_physics_control_view.h"

namespace engine {
class CircleCollider;
class ConstantForce;
class Node;
class RigidBody;
class SpringJoint;
class TweenRunner;
class WheelJoint;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class MotionContext;

// Cars never steer: what bounces, leans and rights itself on screen is this small rig of a body and two wheels on
// suspensions inside each car's view. This script gives the rig the car's masses, its suspension and the force that
// keeps it on the road, and is the car's physics hook. Each step it also pulls the rig along the road back to the
// car's place, the view's origin, where the race keeps the car: a hit or a bump of the road rolls the body away on
// its wheels, which nothing else rolls back, and the cars would come to stand over each other. The pull is a damped
// spring of `placeSpringFrequency` (Hz) and `placeSpringDampingRatio`, which moves the body and wheels alike, so that
// it leaves the suspension as it is.
class CarPhysicsControlView final : public engine::Script, public ICarPhysicsControlView, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CarPhysicsControlView>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void CustomFixedUpdate(float fixedDeltaTime) override;

    engine::Handle<engine::ConstantForce> constantForce;
    engine::Handle<engine::WheelJoint> frontWheelJoint;
    engine::Handle<engine::WheelJoint> backWheelJoint;
    engine::Handle<engine::RigidBody> rigidbodyCar;
    engine::Handle<engine::RigidBody> rigidbodyFrontWheel;
    engine::Handle<engine::RigidBody> rigidbodyBackWheel;
    float placeSpringFrequency = 1;
    float placeSpringDampingRatio = 1;

private:
    engine::ecs::Ref<CarEntity> carEntity_;
};

// Feels for the road under the wheels and the body, each physics step.
class CarGroundChecker final : public engine::Script, public IEventListener {
public:
    static constexpr float IncreaseValueRayDistCheckWheel = 0.25f;
    static constexpr float IncreaseValueRayDistCheckBody = 0.5f;

    static void Describe(engine::TypeBuilder<CarGroundChecker>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    bool IsFrontWheelOnGround() const { return frontOnGround_; }
    bool IsBackWheelOnGround() const { return backOnGround_; }
    // Exactly one wheel touches the road: the car stands on one wheel.
    bool IsFrontOrBackWheelOnGround() const { return frontOnGround_ != backOnGround_; }
    bool IsGroundedCar() const { return grounded_; }
    engine::RigidBody* CarRigid() const { return carRigidbody.get(); }

    engine::Handle<engine::RigidBody> carRigidbody;
    engine::Handle<engine::RigidBody> frontWheelRigidbody;
    engine::Handle<engine::RigidBody> backWheelRigidbody;
    engine::Handle<engine::CircleCollider> frontWheelCircleCollider2D;
    engine::Handle<engine::CircleCollider> backWheelCircleCollider2D;

protected:
    void OnCreated() override;
    void OnFixedStep() override;

private:
    // How far down each ray reaches below its body's centre.
    struct RayLengths {
        float frontWheel = 0;
        float backWheel = 0;
        float body = 0;
    };

    bool HitsGround(const engine::Handle<engine::RigidBody>& from, float distance) const;

    RayLengths authoredRays_;
    RayLengths rays_;
    bool frontOnGround_ = false;
    bool backOnGround_ = false;
    bool grounded_ = false;
};

// Leans the body while the car moves in the row, nose up going forward and tail up going back, by changing the
// lengths of the springs over the wheels; and tilts it once at the start's speed boost.
class CarInclineControlBehaviour final : public engine::Script,
                                         public ICarPhysicsControlView,
                                         public IEventListener,
                                         public ISpeedBoostListener {
public:
    explicit CarInclineControlBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<CarInclineControlBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void CustomFixedUpdate(float fixedDeltaTime) override;
    void OnSpeedBoost(CarEntity& entity) override;

    engine::Handle<engine::SpringJoint> springWheelFrontSpring;
    engine::Handle<engine::SpringJoint> springWheelBackSpring;
    std::vector<engine::Handle<engine::SpringJoint>> middleWheelSprings;
    engine::Handle<engine::RigidBody> bodyRoot;

protected:
    void OnCreated() override;

private:
    engine::TweenRunner& tweens_;
    CarGroundChecker* carGroundChecker_ = nullptr;
    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::ListenerHolder<CarEntity> physicsUpdateEntity_;
    float defaultSpringDistanceFrontWheel_ = 0;
    float defaultSpringDistanceBackWheel_ = 0;
    float scale_ = 1;
    engine::SequenceHandle speedBoostSequence_;
};

// Gives a car that stands on one wheel or lies on its back a clockwise push now and then until it is back on its
// wheels.
class CarRotationControlBehaviour final : public engine::Script, public ICarPhysicsControlView, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CarRotationControlBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void CustomFixedUpdate(float fixedDeltaTime) override;

protected:
    void OnCreated() override;

private:
    CarGroundChecker* carGroundChecker_ = nullptr;
    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::ListenerHolder<CarEntity> physicsUpdateEntity_;
    float timeLeftToRotate_ = 0;
    float torqueModifier_ = 1;
};

// Hands the car's impulses and torques, which hits and explosions write on its entity, to its body.
class CarImpulseBehaviour final : public engine::Script,
                                  public IEventListener,
                                  public ICarImpulseListener,
                                  public ICarTorqueListener {
public:
    static void Describe(engine::TypeBuilder<CarImpulseBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void OnCarImpulse(CarEntity& entity, engine::Vec2 value) override;
    void OnCarTorque(CarEntity& entity, float value) override;

    engine::Handle<engine::RigidBody> impulseBody;

private:
    engine::ecs::Ref<CarEntity> carEntity_;
};

// Keeps a wheel's drawn parts on its physics body without its tumbling, and turns the tyre with the race's speed.
class WheelSynchronization final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<WheelSynchronization>& type);

    engine::Handle<engine::RigidBody> rigidWheel;
    engine::Handle<engine::Node> rotationElementsRoot;
    engine::Handle<engine::Node> staticElementsRoot;

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    struct Part {
        engine::Handle<engine::Node> node;
        engine::Vec3 offset;
    };

    std::vector<Part> rotationTransforms_;
    std::vector<Part> staticTransforms_;
    MotionContext* motionContext_ = nullptr;
};

}  // namespace game
