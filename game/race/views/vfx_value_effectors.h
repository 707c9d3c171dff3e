#pragma once

#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class MotionContext;

// Turns a number that an effect follows (the race's speed, a tilt, a collision's strength) into one setting of one
// particle system.
class IVfxValueEffector {
public:
    virtual ~IVfxValueEffector() = default;
    virtual void OnValue(engine::ParticleSystem& system, float value) = 0;

    static void Describe(engine::TypeBuilder<IVfxValueEffector>& type);
};

// The value scaled and held between 0 and a top.
struct VfxValueMultiplier {
    float valueRatio = 1;
    float topClamp = 1;

    float Of(float value) const;
    static void Describe(engine::TypeBuilder<VfxValueMultiplier>& type);
};

// From one setting at one value to another at another, held at both ends.
struct VfxValueLerp {
    float minValue = 0;
    float minTime = 0;
    float maxValue = 1;
    float maxTime = 1;

    float Of(float value) const;
    static void Describe(engine::TypeBuilder<VfxValueLerp>& type);
};

// Particles a second.
class VfxValueEmissionEffector final : public IVfxValueEffector {
public:
    void OnValue(engine::ParticleSystem& system, float value) override;
    static void Describe(engine::TypeBuilder<VfxValueEmissionEffector>& type);
    VfxValueMultiplier multiplier;
};

// Particles of every burst, whole ones.
class VfxValueBurstsEffector final : public IVfxValueEffector {
public:
    void OnValue(engine::ParticleSystem& system, float value) override;
    static void Describe(engine::TypeBuilder<VfxValueBurstsEffector>& type);
    VfxValueMultiplier multiplier;
};

// How long a particle lives, and a tenth of a second more at most.
class VfxValueLifetimeEffector final : public IVfxValueEffector {
public:
    void OnValue(engine::ParticleSystem& system, float value) override;
    static void Describe(engine::TypeBuilder<VfxValueLifetimeEffector>& type);
    VfxValueMultiplier multiplier;
};

// How fast particles leave.
class VfxValueStartSpeedEffector final : public IVfxValueEffector {
public:
    void OnValue(engine::ParticleSystem& system, float value) override;
    static void Describe(engine::TypeBuilder<VfxValueStartSpeedEffector>& type);
    VfxValueLerp minLerp;
    VfxValueLerp maxLerp;
};

// The speed of the particles over their lives along the first axis named.
class VfxValueVelocityEffector final : public IVfxValueEffector {
public:
    void OnValue(engine::ParticleSystem& system, float value) override;
    static void Describe(engine::TypeBuilder<VfxValueVelocityEffector>& type);
    engine::Vec2 clamp{0, 0};
    float speedRatio = 1;
    engine::Vec3 axis{0, 0, 0};
};

// The turn of where the particles are born, about the first axis named.
class VfxValueShapeRotationEffector final : public IVfxValueEffector {
public:
    void OnValue(engine::ParticleSystem& system, float value) override;
    static void Describe(engine::TypeBuilder<VfxValueShapeRotationEffector>& type);
    engine::Vec2 clamp{0, 0};
    float speedRatio = 1;
    engine::Vec3 axis{0, 0, 0};
};

// Feeds one number into the settings of the effect's particle systems.
class VfxValueEffectorsController final : public engine::Script {
public:
    struct VfxValueEffectorDef {
        engine::Handle<engine::ParticleSystem> system;
        std::shared_ptr<IVfxValueEffector> effector;

        static void Describe(engine::TypeBuilder<VfxValueEffectorDef>& type);
    };

    static void Describe(engine::TypeBuilder<VfxValueEffectorsController>& type);

    void SetValue(float value);
    void SetZeroEmission();

    std::vector<VfxValueEffectorDef> effectors;

protected:
    void OnCreated() override;

private:
    std::vector<engine::ParticleSystem*> allSystems_;
};

// The race's scroll speed as the effect's number.
class VfxValueEffectorValueFromMotionWorldSpeedBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<VfxValueEffectorValueFromMotionWorldSpeedBehaviour>& type);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    MotionContext* motionContext_ = nullptr;
    VfxValueEffectorsController* controller_ = nullptr;
};

// The object's tilt from the horizontal, 0 to 90 degrees, negative turned past half a turn, as the effect's number.
class VfxSideAbsoluteRotation2dValueBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<VfxSideAbsoluteRotation2dValueBehaviour>& type);

    // The number for a turn about the view axis, in degrees from 0 to 360.
    static float TiltOf(float degrees);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    VfxValueEffectorsController* controller_ = nullptr;
};

}  // namespace game
