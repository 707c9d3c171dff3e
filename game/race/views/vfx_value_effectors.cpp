/*
 * Maps one number onto particle settings. A source script works the number out on each update and
 * passes it to the VfxValueEffectorsController on its own node, which hands it to every complete
 * pair of system and effector. An effector holds only tuning and overwrites its setting from the
 * number alone, so repeated calls do not add up. The sources find their controller once, in
 * OnCreated, and do nothing without one.
 */
#include "game/race/views/vfx_value_effectors.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/core/game_controller.h"
#include "game/core/views/vfx_service.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

namespace {

using modules::general::NumericExtension;

// The first axis, x then y then z, that the vector names; none when all three are (nearly) zero.
int AxisOf(engine::Vec3 axis) {
    for (int i = 0; i < 3; ++i) {
        // Compared with a tolerance, so a tiny leftover in x does not win over a real y: (0, 1, 1)
        // gives 1.
        if (!NumericExtension::Approximately(axis[i], 0)) return i;
    }
    // Tells the effectors to leave the system as it is.
    return -1;
}

// ((x mod n) + n) mod n, with the remainder keeping x's sign: always in [0, n).
float Wrap(float x, float n) { return std::fmod(std::fmod(x, n) + n, n); }

}  // namespace

void IVfxValueEffector::Describe(engine::TypeBuilder<IVfxValueEffector>& type) { type.Name("IVfxValueEffector"); }

// With a ratio of 0.5 and a top of 1, a value of 3 becomes 1.5 and is held at 1, while a negative
// value gives 0. topClamp must not be below 0, because std::clamp needs its bounds in order.
float VfxValueMultiplier::Of(float value) const { return std::clamp(valueRatio * value, 0.0f, topClamp); }

void VfxValueMultiplier::Describe(engine::TypeBuilder<VfxValueMultiplier>& type) {
    type.Name("VfxValueMultiplier")
        .Constructor<>()
        .Field("valueRatio", &VfxValueMultiplier::valueRatio)
        .Field("topClamp", &VfxValueMultiplier::topClamp);
}

float VfxValueLerp::Of(float value) const {
    const float span = maxTime - minTime;
    // Equal times would divide by zero, so they act as a step: below maxTime gives minValue, from
    // maxTime on gives maxValue. The times may also run downwards: from 20 to 10, a value of 15
    // gives -5 / -10 = 0.5.
    const float t = span == 0 ? (value >= maxTime ? 1.0f : 0.0f) : std::clamp((value - minTime) / span, 0.0f, 1.0f);
    // Between values 2 and 4, a t of 0.5 gives 3. maxValue may be the smaller one, which makes the
    // setting fall as the number grows.
    return minValue + (maxValue - minValue) * t;
}

void VfxValueLerp::Describe(engine::TypeBuilder<VfxValueLerp>& type) {
    type.Name("VfxValueLerp")
        .Constructor<>()
        .Field("minValue", &VfxValueLerp::minValue)
        .Field("minTime", &VfxValueLerp::minTime)
        .Field("maxValue", &VfxValueLerp::maxValue)
        .Field("maxTime", &VfxValueLerp::maxTime);
}

void VfxValueEmissionEffector::OnValue(engine::ParticleSystem& system, float value) {
    // Sets the multiplier and leaves the rateOverTime range untouched, so the tuned rate is not
    // lost however often this runs.
    system.emission().rateMultiplier = multiplier.Of(value);
}

void VfxValueEmissionEffector::Describe(engine::TypeBuilder<VfxValueEmissionEffector>& type) {
    type.Name("VfxValueEmissionEffector")
        .Base<IVfxValueEffector>()
        .Constructor<>()
        .Field("multiplier", &VfxValueEmissionEffector::multiplier);
}

void VfxValueBurstsEffector::OnValue(engine::ParticleSystem& system, float value) {
    // The cast drops the fraction: 2.9 becomes 2, and anything under 1 gives no particles. The top
    // is applied before the cast, so the default topClamp of 1 allows one particle at most.
    const int count = static_cast<int>(multiplier.Of(value));
    for (engine::ParticleBurst& burst : system.emission().bursts) burst.count = count;
}

void VfxValueBurstsEffector::Describe(engine::TypeBuilder<VfxValueBurstsEffector>& type) {
    type.Name("VfxValueBurstsEffector")
        .Base<IVfxValueEffector>()
        .Constructor<>()
        .Field("multiplier", &VfxValueBurstsEffector::multiplier);
}

void VfxValueLifetimeEffector::OnValue(engine::ParticleSystem& system, float value) {
    const float lifetime = multiplier.Of(value);
    // The upper end is derived from the lower: 0.5 gives 0.5 to 0.6, and 0 still gives 0 to 0.1.
    system.main().startLifetime = {lifetime, lifetime + 0.1f};
}

void VfxValueLifetimeEffector::Describe(engine::TypeBuilder<VfxValueLifetimeEffector>& type) {
    type.Name("VfxValueLifetimeEffector")
        .Base<IVfxValueEffector>()
        .Constructor<>()
        .Field("multiplier", &VfxValueLifetimeEffector::multiplier);
}

void VfxValueStartSpeedEffector::OnValue(engine::ParticleSystem& system, float value) {
    // Both ends follow the same number through separate curves, so keeping the lower end below the
    // upper one is up to the tuning.
    system.main().startSpeed = {minLerp.Of(value), maxLerp.Of(value)};
}

void VfxValueStartSpeedEffector::Describe(engine::TypeBuilder<VfxValueStartSpeedEffector>& type) {
    type.Name("VfxValueStartSpeedEffector")
        .Base<IVfxValueEffector>()
        .Constructor<>()
        .Field("minLerp", &VfxValueStartSpeedEffector::minLerp)
        .Field("maxLerp", &VfxValueStartSpeedEffector::maxLerp);
}

void VfxValueVelocityEffector::OnValue(engine::ParticleSystem& system, float value) {
    const int along = AxisOf(axis);
    // The default axis is all zeros, so an effector whose axis was never set changes nothing.
    if (along < 0) return;
    // clamp.x is the lower bound and clamp.y the upper, and they must be in that order. With a
    // ratio of -0.5 and bounds of -10 and 0, a value of 12 gives -6. The default bounds, both 0,
    // hold the speed at 0.
    const float speed = std::clamp(speedRatio * value, clamp.x, clamp.y);
    engine::ParticleLifetime& lifetime = system.overLifetime();
    // Pointers to the three ranges let the axis index choose one; the other two keep their values.
    // Both ends get the same speed, so there is no spread.
    engine::ParticleRange* ranges[] = {&lifetime.velocityX, &lifetime.velocityY, &lifetime.velocityZ};
    *ranges[along] = {speed, speed};
}

void VfxValueVelocityEffector::Describe(engine::TypeBuilder<VfxValueVelocityEffector>& type) {
    type.Name("VfxValueVelocityEffector")
        .Base<IVfxValueEffector>()
        .Constructor<>()
        .Field("clamp", &VfxValueVelocityEffector::clamp)
        .Field("speedRatio", &VfxValueVelocityEffector::speedRatio)
        .Field("axis", &VfxValueVelocityEffector::axis);
}

void VfxValueShapeRotationEffector::OnValue(engine::ParticleSystem& system, float value) {
    const int along = AxisOf(axis);
    if (along < 0) return;
    // Replaces the angle instead of adding to it, so it does not build up over updates. With a
    // ratio of 2 and bounds of 0 and 90, a value of 60 gives 120, held at 90.
    system.shape().rotation[along] = std::clamp(speedRatio * value, clamp.x, clamp.y);
}

void VfxValueShapeRotationEffector::Describe(engine::TypeBuilder<VfxValueShapeRotationEffector>& type) {
    type.Name("VfxValueShapeRotationEffector")
        .Base<IVfxValueEffector>()
        .Constructor<>()
        .Field("clamp", &VfxValueShapeRotationEffector::clamp)
        .Field("speedRatio", &VfxValueShapeRotationEffector::speedRatio)
        .Field("axis", &VfxValueShapeRotationEffector::axis);
}

void VfxValueEffectorsController::VfxValueEffectorDef::Describe(engine::TypeBuilder<VfxValueEffectorDef>& type) {
    // The effector field is held by its interface, which is why each concrete effector above names
    // IVfxValueEffector as its base.
    type.Name("VfxValueEffectorsController.VfxValueEffectorDef")
        .Constructor<>()
        .Field("system", &VfxValueEffectorDef::system)
        .Field("effector", &VfxValueEffectorDef::effector);
}

void VfxValueEffectorsController::Describe(engine::TypeBuilder<VfxValueEffectorsController>& type) {
    type.Name("VfxValueEffectorsController").Base<engine::Script>();
    type.Field("effectors", &VfxValueEffectorsController::effectors);
}

void VfxValueEffectorsController::OnCreated() {
    // Gathered once, inactive children included; systems added under the node later are not in the
    // list.
    allSystems_ = node().GetScriptsInChildren<engine::ParticleSystem>(/*includeInactive=*/true);
}

void VfxValueEffectorsController::SetValue(float value) {
    for (const VfxValueEffectorDef& def : effectors) {
        // An entry lacking its system or its effector is skipped. Entries run in list order, so if
        // two write the same setting of the same system, the later one wins.
        if (def.system && def.effector) def.effector->OnValue(*def.system, value);
    }
}

// Reaches all the systems gathered at creation, including those that no effector entry names.
// Before OnCreated the list is empty.
void VfxValueEffectorsController::SetZeroEmission() { VfxService::SetZeroEmission(allSystems_); }

void VfxValueEffectorValueFromMotionWorldSpeedBehaviour::Describe(
    engine::TypeBuilder<VfxValueEffectorValueFromMotionWorldSpeedBehaviour>& type) {
    type.Name("VfxValueEffectorValueFromMotionWorldSpeedBehaviour").Base<engine::Script>();
}

void VfxValueEffectorValueFromMotionWorldSpeedBehaviour::OnCreated() {
    const ViewServices* game = GameController::RunningGame();
    // Looked up only here: if no game is running at creation the context stays null, and OnUpdate
    // does nothing from then on.
    motionContext_ = game ? game->contexts.motion.get() : nullptr;
    controller_ = node().GetScript<VfxValueEffectorsController>();
}

void VfxValueEffectorValueFromMotionWorldSpeedBehaviour::OnUpdate() {
    // Asked for again on each update, so the entity may come and go; without it the effect keeps
    // its last settings.
    const MotionEntity* world = motionContext_ ? motionContext_->carsMotionWorldEntity() : nullptr;
    if (!world || !controller_) return;
    // A speed of 8 under a time scale of 0.5 feeds 4; without a time scale the speed goes in as it
    // is.
    controller_->SetValue(world->carsMotionWorld().speed * (world->hasTimeScale() ? world->timeScale().value : 1.0f));
}

void VfxSideAbsoluteRotation2dValueBehaviour::Describe(
    engine::TypeBuilder<VfxSideAbsoluteRotation2dValueBehaviour>& type) {
    type.Name("VfxSideAbsoluteRotation2dValueBehaviour").Base<engine::Script>();
}

// Folds the turn into the angle from the nearest horizontal direction. 30 gives 30; 120 is negated
// and wrapped to 60; 210 leaves 30 and turns negative, -30; 300 leaves 120, folds to 60 and gives
// -60.
float VfxSideAbsoluteRotation2dValueBehaviour::TiltOf(float degrees) {
    const float half = std::fmod(degrees, 180.0f);
    const float sign = half > 90 ? -1.0f : 1.0f;
    // A negated angle needs the wrap to become positive: -120 leaves -30 after the remainder, and
    // adding 90 gives 60.
    const float tilt = Wrap(sign * half, 90);
    return degrees > 180 ? -tilt : tilt;
}

void VfxSideAbsoluteRotation2dValueBehaviour::OnCreated() {
    controller_ = node().GetScript<VfxValueEffectorsController>();
}

void VfxSideAbsoluteRotation2dValueBehaviour::OnUpdate() {
    if (!controller_) return;
    // Euler angles may come out negative, while TiltOf expects 0 to 360: -30 becomes 330, for
    // which TiltOf gives -30.
    const float degrees = Wrap(glm::degrees(glm::eulerAngles(node().rotation()).z), 360);
    controller_->SetValue(TiltOf(degrees));
}

}  // namespace game
