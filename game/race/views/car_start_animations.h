#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"

namespace engine {
class ConstantForce;
class Node;
class SpringJoint;
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SoundService;

// One of the shows a car puts on at the start line while the countdown runs. Stop lets its effects fade; Destroy
// ends it at once.
class ICarAnimation {
public:
    virtual ~ICarAnimation() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Destroy() = 0;
};

// The wheels spin on the spot in a cloud of smoke, the tail squatting on its spring; at the go the smoke bursts and
// blows away.
class SlipWheels final : public ICarAnimation, public engine::Trackable {
public:
    static constexpr const char* PathWheelsSmokeVfxStartPrefab =
        "VFX/Cars/WheelsSmoke/VFX_Cars_WheelsSmoke_smoke_start";
    static constexpr const char* PathWheelsSmokeVfxBurstPrefab =
        "VFX/Cars/WheelsSmoke/VFX_Cars_WheelsSmoke_smoke_burst";
    static constexpr float TimeWheelRotation = 0.3f;
    static constexpr float PercentDropSpring = 0.8f;

    SlipWheels(engine::TweenRunner& tweens, SoundService& sounds, CarContext& carContext,
               std::vector<engine::Handle<engine::Node>> positionsVfxSmoke,
               const std::vector<engine::Handle<engine::Node>>& wheelRotationParents,
               engine::Handle<engine::SpringJoint> backSpring, CarEntity& car);

    void Play() override;
    void Stop() override;
    void Destroy() override;

private:
    void FollowSmokePoints(const std::vector<engine::ecs::Ref<CarEntity>>& effects) const;
    void CleanUp();
    void ReleaseWheels();

    engine::TweenRunner& tweens_;
    SoundService& sounds_;
    CarContext& carContext_;
    std::vector<engine::Handle<engine::Node>> positionsVfxSmoke_;
    std::vector<engine::Handle<engine::Node>> transformRotationWheels_;
    engine::Handle<engine::SpringJoint> backSpring_;
    engine::ecs::Ref<CarEntity> carEntity_;
    std::vector<engine::ecs::Ref<CarEntity>> listSmokeStartVfx_;
    std::vector<engine::ecs::Ref<CarEntity>> listSmokeBurstVfx_;
    engine::SequenceHandle updateSequence_;
    engine::SequenceHandle rotationWheelsSequence_;
    engine::SequenceHandle smokeVfxSequence_;
    engine::SequenceHandle destroySmokeVfxSequence_;
    float startDistanceSpring_ = 0;
};

// The engine runs rough: the body is shoved back and forth in short pulses, with pauses in a rhythm of the car's own.
class WorkEngine final : public ICarAnimation, public engine::Trackable {
public:
    static constexpr float TimeOnForce = 0.07f;
    static constexpr float TimeOffForce = 0.14f;

    WorkEngine(engine::TweenRunner& tweens, engine::Handle<engine::ConstantForce> body, engine::Vec2 minMaxForce,
               std::map<float, float> timeline);

    void Play() override;
    void Stop() override;
    void Destroy() override { Stop(); }

private:
    void Push(float x);

    engine::TweenRunner& tweens_;
    engine::Handle<engine::ConstantForce> body_;
    engine::Vec2 minMaxForce_;
    std::map<float, float> timeline_;
    engine::Vec2 force_{0, 0};
    engine::Vec2 foundForce_{0, 0};
    bool foundEnabled_ = false;
    bool playing_ = false;
    engine::SequenceHandle workEngineSequence_;
    engine::SequenceHandle timelineSequence_;
    engine::SequenceHandle pauseSequence_;
};

// A burst of flame out of the exhaust, which dies down at the go.
class ExhaustPipeShot final : public ICarAnimation, public engine::Trackable {
public:
    static constexpr const char* PathShotVfxPrefab = "VFX/Cars/WheelsSmoke/VFX_Cars_WheelsSmoke_fire";

    ExhaustPipeShot(engine::TweenRunner& tweens, SoundService& sounds, CarContext& carContext,
                    engine::Handle<engine::Node> positionSpeedEmitter, CarEntity& car);

    void Play() override;
    void Stop() override;
    void Destroy() override;

private:
    engine::TweenRunner& tweens_;
    SoundService& sounds_;
    CarContext& carContext_;
    engine::Handle<engine::Node> positionSpeedEmitter_;
    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::Ref<CarEntity> shotVfx_;
    engine::SequenceHandle killVfxSequence_;
};

// Plays the start animation that the race gives the car, from its start type being set until it is taken away at
// the go.
class CarStartAnimationBehaviour final : public engine::Script,
                                         public IEventListener,
                                         public ICarStartTypeListener,
                                         public ICarStartTypeRemovedListener {
public:
    explicit CarStartAnimationBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<CarStartAnimationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCarStartType(CarEntity& entity, StartType value) override;
    void OnCarStartTypeRemoved(CarEntity& entity) override;

    engine::Handle<engine::Node> speedEmitter;
    std::vector<engine::Handle<engine::Node>> positionsVfxSmokeWheels;
    std::vector<engine::Handle<engine::Node>> patentsWheelRotationElements;
    engine::Handle<engine::SpringJoint> suspensionBack;
    engine::Handle<engine::ConstantForce> bodyRoot;

private:
    void DestroyAnimation();

    engine::TweenRunner& tweens_;
    CarContext* cars_ = nullptr;
    SoundService* sounds_ = nullptr;
    engine::ecs::Ref<CarEntity> carEntity_;
    std::unique_ptr<ICarAnimation> carAnimation_;
};

// Switches off the emission of a shown effect's particle systems (those on the children of its first child), letting
// what was emitted live on; an effect not shown yet is skipped.
void SwitchEmissionOff(const CarEntity& effect);

}  // namespace game
