/*
 * Keeps the physical rig of a bound car at its place on screen, leans it, rights it and draws its
 * wheels. Binding an entity hands the rig that car's masses, springs and scale, and registers the
 * behaviours whose CustomFixedUpdate the race then steps. Rays cast down in each fixed step tell
 * whether the body and wheels touch the ground, and both the leaning and the righting ask for
 * those answers. Springs stretched to the car's scale at binding are put back at unbinding, so the
 * two calls must alternate on a pooled rig. The drawn wheels are moved separately, once a frame,
 * after the physical wheel.
 */
#include "game/race/views/car_physics_views.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "game/core/game_controller.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

namespace {

using modules::general::NumericExtension;

// The rig's settings of the bound car.
const CarPhysicsInfo* PhysicsOf(const engine::ecs::Ref<CarEntity>& car) {
    // Null stands for an unbound view, a car without its component or one without data; the steps
    // that call this then do nothing.
    if (!car || !car->hasCar() || !car->car().data) return nullptr;
    return &car->car().data->Physics;
}

// The x scale alone sizes lengths and springs, and a car without a scale counts as size 1.
float ScaleXOf(const CarEntity& car) { return car.hasScale() ? car.scale().value.x : 1.0f; }

// An entity that carries no time scale runs at full speed.
template <class Entity>
float TimeScaleOf(const Entity& entity) {
    return entity.hasTimeScale() ? entity.timeScale().value : 1.0f;
}

// a + (b − a) × t, with t held to [0, 1].
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// A fresh entity of the car's context whose physics hook is `view`, so that the race steps it beside the car's own.
template <class View>
void CreatePhysicsUpdateEntity(engine::ecs::ListenerHolder<CarEntity>& holder, CarEntity& car, View& view) {
    // The new entity must live in the car's own context to be stepped with it; a context of
    // another kind gets no hook. The holder keeps the entity, and the caller's DestroyListeners
    // destroys it.
    auto* context = dynamic_cast<CarContext*>(car.entityContext());
    if (!context) return;
    holder.Create(*context).AddCarPhysics(engine::Handle<View>(&view));
}

// Null for an entity that is not a car, which callers take as nothing to bind.
CarEntity* AsCar(engine::ecs::Entity& entity) { return dynamic_cast<CarEntity*>(&entity); }

}  // namespace

// --- CarPhysicsControlView

void CarPhysicsControlView::Describe(engine::TypeBuilder<CarPhysicsControlView>& type) {
    type.Name("CarPhysicsControlView").Base<engine::Script>();
    type.Field("constantForce", &CarPhysicsControlView::constantForce)
        .Field("frontWheelJoint", &CarPhysicsControlView::frontWheelJoint)
        .Field("backWheelJoint", &CarPhysicsControlView::backWheelJoint)
        .Field("rigidbodyCar", &CarPhysicsControlView::rigidbodyCar)
        .Field("rigidbodyFrontWheel", &CarPhysicsControlView::rigidbodyFrontWheel)
        .Field("rigidbodyBackWheel", &CarPhysicsControlView::rigidbodyBackWheel)
        .Field("placeSpringFrequency", &CarPhysicsControlView::placeSpringFrequency)
        .Field("placeSpringDampingRatio", &CarPhysicsControlView::placeSpringDampingRatio);
}

// The car's own entity takes this view as its physics hook, so the leaning and righting behaviours
// hang theirs on entities of their own. The hook is set before the settings are looked up, so even
// a car without data is held at its place; its rig just keeps the masses, springs and downward
// force it already has.
void CarPhysicsControlView::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CarEntity* car = AsCar(entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    car->ReplaceCarPhysics(engine::Handle<CarPhysicsControlView>(this));
    const CarPhysicsInfo* physics = PhysicsOf(carEntity_);
    if (!physics) return;
    if (rigidbodyCar) rigidbodyCar->SetMass(physics->carMass);
    for (const auto& wheel : {rigidbodyFrontWheel, rigidbodyBackWheel}) {
        if (wheel) wheel->SetMass(physics->wheelMass);
    }
    for (const auto& joint : {frontWheelJoint, backWheelJoint}) {
        if (!joint) continue;
        joint->SetFrequency(physics->frequencyWheels);
        joint->SetDampingRatio(physics->suspensionDampingRatio);
    }
    // The force points down whichever sign the setting has: 30 and -30 both give -30.
    if (constantForce) constantForce->SetForce({0, -std::abs(physics->constantForceDown)});
}

// A damped spring along x that draws the rig back to the view's place. Height is left to gravity,
// the joints and the constant force.
void CarPhysicsControlView::CustomFixedUpdate(float) {
    if (!rigidbodyCar) return;
    // Moving the view carries the rig along without speed, so the body's own speed is how fast it rolls off its place.
    const float off = rigidbodyCar->position().x - node().position().x;
    // The frequency is in swings per second, so omega is in radians per second. At 0.5 omega is
    // about 3.14, and a body 1 unit ahead and at rest gets a pull of about -9.87. At a frequency
    // of 0 both the spring and its damping vanish.
    const float omega = 2 * std::numbers::pi_v<float> * placeSpringFrequency;
    const float pull = -omega * omega * off - 2 * placeSpringDampingRatio * omega * rigidbodyCar->velocity().x;
    // The pull is an acceleration, so it is multiplied by each body's mass: body and wheels then
    // speed up alike, and the spring does not strain the joints between them.
    for (const auto& body : {rigidbodyCar, rigidbodyFrontWheel, rigidbodyBackWheel}) {
        if (body) body->AddForce({body->mass() * pull, 0});
    }
}

// --- CarGroundChecker

void CarGroundChecker::Describe(engine::TypeBuilder<CarGroundChecker>& type) {
    type.Name("CarGroundChecker").Base<engine::Script>();
    type.Field("carRigidbody", &CarGroundChecker::carRigidbody)
        .Field("frontWheelRigidbody", &CarGroundChecker::frontWheelRigidbody)
        .Field("backWheelRigidbody", &CarGroundChecker::backWheelRigidbody)
        .Field("frontWheelCircleCollider2D", &CarGroundChecker::frontWheelCircleCollider2D)
        .Field("backWheelCircleCollider2D", &CarGroundChecker::backWheelCircleCollider2D);
}

void CarGroundChecker::OnCreated() {
    // Measured on the rig as it was laid out, at the template's own size; each car that the view is bound to scales
    // them to its own.
    const float front = frontWheelCircleCollider2D ? frontWheelCircleCollider2D->radius() : 0;
    const float back = backWheelCircleCollider2D ? backWheelCircleCollider2D->radius() : 0;
    // This is a difference of world heights, so it holds only for the pose the rig has at
    // creation.
    const float bodyAboveWheel = carRigidbody && frontWheelRigidbody
                                     ? carRigidbody->node().position().y - frontWheelRigidbody->node().position().y
                                     : 0;
    // Each ray starts at its body's centre, so a wheel's must be longer than its radius to get
    // past the rim. The body's goes down to the wheel's centre and half a radius on: with the body
    // 0.7 above a wheel of radius 0.4 that is 0.9, plus the margin.
    authoredRays_ = {.frontWheel = front + IncreaseValueRayDistCheckWheel,
                     .backWheel = back + IncreaseValueRayDistCheckWheel,
                     .body = bodyAboveWheel + front * 0.5f + IncreaseValueRayDistCheckBody};
    rays_ = authoredRays_;
}

void CarGroundChecker::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // From the authored lengths each time, so that a pooled rig bound to a car of another size does not keep the
    // last one's.
    const CarEntity* car = AsCar(entity);
    const float scale = car ? ScaleXOf(*car) : 1.0f;
    rays_ = {.frontWheel = authoredRays_.frontWheel * scale,
             .backWheel = authoredRays_.backWheel * scale,
             .body = authoredRays_.body * scale};
}

// The ray goes straight down in the world however the car is turned, so a car lying on its roof
// can still count as grounded. Only the "Ground" layer is tested, which keeps the rig's other
// contacts out, and a missing body counts as in the air.
bool CarGroundChecker::HitsGround(const engine::Handle<engine::RigidBody>& from, float distance) const {
    if (!from) return false;
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
    const engine::Vec3 origin = from->node().position();
    return physics.Raycast({origin.x, origin.y}, {0, -1}, distance, physics.layers().MaskOf({"Ground"})).has_value();
}

// The answers are kept until the next fixed step, so those who ask in between get the same ones
// without casting again.
void CarGroundChecker::OnFixedStep() {
    frontOnGround_ = HitsGround(frontWheelRigidbody, rays_.frontWheel);
    backOnGround_ = HitsGround(backWheelRigidbody, rays_.backWheel);
    grounded_ = HitsGround(carRigidbody, rays_.body);
}

// --- CarInclineControlBehaviour

void CarInclineControlBehaviour::Describe(engine::TypeBuilder<CarInclineControlBehaviour>& type) {
    type.Name("CarInclineControlBehaviour").Base<engine::Script>();
    type.Field("springWheelFrontSpring", &CarInclineControlBehaviour::springWheelFrontSpring)
        .Field("springWheelBackSpring", &CarInclineControlBehaviour::springWheelBackSpring)
        .Field("middleWheelSprings", &CarInclineControlBehaviour::middleWheelSprings)
        .Field("bodyRoot", &CarInclineControlBehaviour::bodyRoot);
}

// The checker is looked for on this same node; without one the car never leans, and its springs
// only ease to rest.
void CarInclineControlBehaviour::OnCreated() { carGroundChecker_ = node().GetScript<CarGroundChecker>(); }

void CarInclineControlBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CarEntity* car = AsCar(entity);
    if (!car) return;
    // Read before any scaling, so the springs must stand at their authored lengths here, which
    // DestroyListeners sees to. A second binding without it would multiply the scale in twice.
    defaultSpringDistanceBackWheel_ = springWheelBackSpring ? springWheelBackSpring->distance() : 0;
    defaultSpringDistanceFrontWheel_ = springWheelFrontSpring ? springWheelFrontSpring->distance() : 0;
    CreatePhysicsUpdateEntity(physicsUpdateEntity_, *car, *this);
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    car->AddSpeedBoostListener(engine::Handle<CarInclineControlBehaviour>(this));
    scale_ = ScaleXOf(*car);
    // Only the remembered rest lengths are scaled here; the two outer springs themselves ease
    // towards them in the following steps.
    defaultSpringDistanceBackWheel_ *= scale_;
    defaultSpringDistanceFrontWheel_ *= scale_;
    for (const auto& spring : middleWheelSprings) {
        // Nothing else in this behaviour's steps moves the middle springs, so they are scaled at
        // once and in place: 0.8 on a car of size 1.5 becomes 1.2.
        if (spring) spring->SetDistance(spring->distance() * scale_);
    }
}

void CarInclineControlBehaviour::DestroyListeners() {
    physicsUpdateEntity_.Destroy();
    if (carEntity_ && carEntity_->hasSpeedBoostListener()) {
        carEntity_->RemoveSpeedBoostListener(engine::Handle<CarInclineControlBehaviour>(this));
    }
    // A boost still playing would go on turning the body after the rig had gone to another car.
    speedBoostSequence_.Kill();
    // A pooled car comes back at its own size: the springs lose this car's scale.
    for (const auto& spring : middleWheelSprings) {
        // Undoes the scaling in place, 1.2 / 1.5 giving 0.8 again; the check on the scale keeps
        // out a division by zero.
        if (spring && scale_ > 0) spring->SetDistance(spring->distance() / scale_);
    }
    // The outer springs may be in the middle of a lean, so they are set from the remembered rest
    // length and not from their present one.
    for (const auto& [spring, rest] : {std::pair{springWheelFrontSpring, defaultSpringDistanceFrontWheel_},
                                       std::pair{springWheelBackSpring, defaultSpringDistanceBackWheel_}}) {
        if (spring && scale_ > 0) spring->SetDistance(rest / scale_);
    }
    scale_ = 1;
    carEntity_.Reset();
}

// Leans the body by easing one spring towards the lean length while the other eases back to rest.
// A negative speed works the back spring and a positive one the front; a car standing still or off
// the ground brings both to rest.
void CarInclineControlBehaviour::CustomFixedUpdate(float fixedDeltaTime) {
    const CarPhysicsInfo* physics = PhysicsOf(carEntity_);
    if (!physics || !springWheelFrontSpring || !springWheelBackSpring) return;
    engine::SpringJoint& front = *springWheelFrontSpring;
    engine::SpringJoint& back = *springWheelBackSpring;
    const float lean = physics->distanceBetweenWheelAndBody * scale_;
    // These are shares of the remaining distance covered in one step, not lengths. With a speed of
    // 5 and a step of 0.02 the share is 0.1, so a spring at 1.0 leaning to 0.6 goes to 0.96 and
    // then 0.924. Lerp holds the share to 1, so a high speed cannot overshoot.
    const float toLean = physics->speedIncline * fixedDeltaTime;
    const float toRest = physics->speedNormalPos * fixedDeltaTime;
    const float speed = carEntity_->hasMotionMoving() ? carEntity_->motionMoving().speed : 0;
    const bool leaning = carEntity_->hasMotionMoving() && !NumericExtension::Approximately(speed, 0) &&
                         carGroundChecker_ && carGroundChecker_->IsGroundedCar();
    if (leaning && speed < 0) {
        // A spring already at rest is left alone, so its joint is not written to in each step.
        if (!NumericExtension::Approximately(front.distance(), defaultSpringDistanceFrontWheel_)) {
            front.SetDistance(Lerp(front.distance(), defaultSpringDistanceFrontWheel_, toRest));
        }
        back.SetDistance(Lerp(back.distance(), lean, toLean));
    } else if (leaning) {
        if (!NumericExtension::Approximately(back.distance(), defaultSpringDistanceBackWheel_)) {
            back.SetDistance(Lerp(back.distance(), defaultSpringDistanceBackWheel_, toRest));
        }
        front.SetDistance(Lerp(front.distance(), lean, toLean));
    } else {
        front.SetDistance(Lerp(front.distance(), defaultSpringDistanceFrontWheel_, toRest));
        back.SetDistance(Lerp(back.distance(), defaultSpringDistanceBackWheel_, toRest));
    }
}

// Tips the body by a random angle and back again, then takes the boost flag off the car. Seeding
// with the car's creation index gives the same car the same draws at each boost, as long as the
// ranges stay the same; changing the order of the draws changes the look.
void CarInclineControlBehaviour::OnSpeedBoost(CarEntity& entity) {
    const CarsData* cars = Data::Cars();
    if (!cars || !bodyRoot) return;
    // The look's own draws, from its car: the race's chance is drawn in its steps only, and a view hears of the boost
    // once a frame, so drawing from it here would make the race hang on the frame rate.
    engine::Random random(static_cast<std::uint64_t>(entity.creationIndex()));
    const float timeTop = random.RangeInclusive(cars->TimeTop().x, cars->TimeTop().y);
    const float timeBottom = random.RangeInclusive(cars->TimeBottom().x, cars->TimeBottom().y);
    // The angle before the tilt is both the base and the way back: from 2 degrees with a draw of
    // 10, the body turns to 12 and returns to 2.
    const float start = bodyRoot->rotation();
    const float angle = random.RangeInclusive(cars->Angle().x, cars->Angle().y);
    if (timeTop <= 0) return;
    const engine::Handle<engine::RigidBody> body = bodyRoot;
    // The tween reads and writes through the captured handle, so a body that is gone by then is
    // passed over.
    const auto rotate = [this, body](float to, float seconds, engine::Ease ease) {
        return tweens_
            .ToAngle(
                engine::Owner(*this), [body] { return body ? body->rotation() : 0.0f; },
                [body](float degrees) {
                    if (body) body->SetRotation(degrees);
                },
                to, seconds)
            .SetEase(ease);
    };
    speedBoostSequence_ = tweens_.Sequence(*this);
    speedBoostSequence_.Append(rotate(start + angle, timeTop, cars->EaseTop()));
    if (timeBottom > 0) speedBoostSequence_.Append(rotate(start, timeBottom, cars->EaseBottom()));
    const engine::ecs::Ref<CarEntity> car(entity);
    speedBoostSequence_.AppendCallback([this, car] {
        // The callback runs long after the boost was heard, when the car's entity may no longer be
        // enabled.
        if (car->entityEnabled()) car->isSpeedBoost(false);
        speedBoostSequence_ = {};
    });
    // The tween turns a physics body, so it advances with the fixed steps and not with the drawn
    // frames.
    speedBoostSequence_.SetUpdate(engine::TweenTime::Fixed);
}

// --- CarRotationControlBehaviour

void CarRotationControlBehaviour::Describe(engine::TypeBuilder<CarRotationControlBehaviour>& type) {
    type.Name("CarRotationControlBehaviour").Base<engine::Script>();
}

void CarRotationControlBehaviour::OnCreated() {
    carGroundChecker_ = node().GetScript<CarGroundChecker>();
    torqueModifier_ = 1;
}

void CarRotationControlBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CarEntity* car = AsCar(entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    CreatePhysicsUpdateEntity(physicsUpdateEntity_, *car, *this);
    // A pooled car starts again from its own size and a fresh wait.
    torqueModifier_ = car->hasScale() ? std::pow(car->scale().value.x, 1.5f) : 1.0f;
    // With no wait left, a car that is already tipped at its first step is turned on the next line
    // of checks at once; one that is not gets the full wait there.
    timeLeftToRotate_ = 0;
}

void CarRotationControlBehaviour::DestroyListeners() {
    physicsUpdateEntity_.Destroy();
    carEntity_.Reset();
}

// Rights a car that stays tipped: once the wait has run out it gets one angular impulse, and the
// wait starts again.
void CarRotationControlBehaviour::CustomFixedUpdate(float fixedDeltaTime) {
    const CarPhysicsInfo* physics = PhysicsOf(carEntity_);
    if (!physics || !carGroundChecker_ || !carGroundChecker_->CarRigid()) return;
    engine::RigidBody& body = *carGroundChecker_->CarRigid();
    // Brings the body's unbounded rotation into one turn, since fmod keeps the sign: -170 becomes
    // 190. With a flipped angle of 180 and a range of 40, that lies between 140 and 220 and counts
    // as on its back.
    float z = std::fmod(body.rotation(), 360.0f);
    if (z < 0) z += 360;
    const float low = physics->angleFlipedOnBackCar - physics->offsetAngleRange;
    const float high = physics->angleFlipedOnBackCar + physics->offsetAngleRange;
    const bool onBack = z >= low && z <= high;
    const bool tipped =
        carGroundChecker_->IsFrontOrBackWheelOnGround() || (carGroundChecker_->IsGroundedCar() && onBack);
    // The wait is refilled as long as the car is not tipped, so only an unbroken spell of tipping
    // uses it up.
    if (!tipped) {
        if (!NumericExtension::Approximately(timeLeftToRotate_, physics->secondsToRotation)) {
            timeLeftToRotate_ = physics->secondsToRotation;
        }
        return;
    }
    if (timeLeftToRotate_ > 0) {
        // The wait runs in the car's own time, so at a time scale of 0.5 it lasts twice as long.
        // The step that uses up the last of it still returns, and the impulse comes in the step
        // after.
        timeLeftToRotate_ -= fixedDeltaTime * TimeScaleOf(*carEntity_);
        return;
    }
    float force = physics->forceRotationCar * torqueModifier_;
    // A car on its back gets the full force, while a lesser tilt gets a share of it: at 70 degrees
    // with a low limit of 140, a force of 100 becomes 50. A low limit of 0 cannot divide and
    // leaves the force whole.
    if (!onBack && low != 0) {
        const float angle = z + physics->offsetAngleRange < z ? 360 - z : z;
        force = force * angle / low;
    }
    // The turn always goes the negative way, whatever the sign of the setting.
    body.AddAngularImpulse(-std::abs(force));
    // Without a new wait the impulse would be repeated in each step while the car is tipped, and
    // the spin would pile up.
    timeLeftToRotate_ = physics->secondsToRotation;
}

// --- CarImpulseBehaviour

void CarImpulseBehaviour::Describe(engine::TypeBuilder<CarImpulseBehaviour>& type) {
    type.Name("CarImpulseBehaviour").Base<engine::Script>();
    type.Field("impulseBody", &CarImpulseBehaviour::impulseBody).Required();
}

// Passes the car's impulses and torques on to one body of the rig; the values are applied as they
// come, with no scaling by the car's size or time.
void CarImpulseBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CarEntity* car = AsCar(entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    car->AddCarImpulseListener(engine::Handle<CarImpulseBehaviour>(this));
    car->AddCarTorqueListener(engine::Handle<CarImpulseBehaviour>(this));
}

void CarImpulseBehaviour::OnCarImpulse(CarEntity&, engine::Vec2 value) {
    if (impulseBody) impulseBody->AddImpulse(value);
}

void CarImpulseBehaviour::OnCarTorque(CarEntity&, float value) {
    if (impulseBody) impulseBody->AddAngularImpulse(value);
}

// --- WheelSynchronization

void WheelSynchronization::Describe(engine::TypeBuilder<WheelSynchronization>& type) {
    type.Name("WheelSynchronization").Base<engine::Script>();
    type.Field("rigidWheel", &WheelSynchronization::rigidWheel)
        .Required()
        .Field("rotationElementsRoot", &WheelSynchronization::rotationElementsRoot)
        .Field("staticElementsRoot", &WheelSynchronization::staticElementsRoot);
}

// Notes where each direct child of the two roots stands from the physical wheel, as an offset in
// world space. Children added later are not followed, and deeper ones move with their parents. The
// wheel is used unchecked here because the field is required.
void WheelSynchronization::OnStarted() {
    const ViewServices* game = GameController::RunningGame();
    motionContext_ = game ? game->contexts.motion.get() : nullptr;
    const engine::Vec3 wheel = rigidWheel->node().position();
    for (auto [root, parts] :
         {std::pair{rotationElementsRoot, &rotationTransforms_}, std::pair{staticElementsRoot, &staticTransforms_}}) {
        // Starting again must not list the same parts twice.
        parts->clear();
        if (!root) continue;
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            engine::Node& child = root->child(i);
            parts->push_back({engine::Handle<engine::Node>(&child), child.position() - wheel});
        }
    }
}

// Puts the parts of both roots at their offsets from the wheel, then spins only those of the
// rotating root. Offsets are not turned with the wheel, and inactive parts are neither moved nor
// spun.
void WheelSynchronization::OnUpdate() {
    if (!rigidWheel) return;
    const engine::Vec3 wheel = rigidWheel->node().position();
    for (const auto* parts : {&rotationTransforms_, &staticTransforms_}) {
        for (const Part& part : *parts) {
            if (part.node && part.node->activeSelf()) part.node->SetPosition(wheel + part.offset);
        }
    }
    const MotionEntity* motionWorld = motionContext_ ? motionContext_->carsMotionWorldEntity() : nullptr;
    // Without the cars' world motion there is no speed to spin by, but the parts have already been
    // placed.
    if (!motionWorld) return;
    // The spin follows the world's speed and not the physical wheel's own rotation. The factor of
    // 60 makes the speed degrees per frame at 60 frames a second: a speed of 10 turns 10 degrees
    // in 1/60 s and 20 in 1/30 s, so the rate does not hang on the frame rate.
    const float degrees = time().deltaTime * motionWorld->carsMotionWorld().speed * TimeScaleOf(*motionWorld) * 60;
    for (const Part& part : rotationTransforms_) {
        if (!part.node || !part.node->activeSelf()) continue;
        // The turn is added to the part's present local rotation, in radians, hence the factor of
        // pi / 180.
        part.node->SetLocalRotation(part.node->localRotation() *
                                    engine::Quat(engine::Vec3(0, 0, -degrees * 0.017453292f)));
    }
}

}  // namespace game
