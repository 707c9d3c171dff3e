#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/tween/tween.h"
#include "game/model/motion.h"
#include "game/types/body_effector.h"

namespace engine {
class RigidBody;
class TweenRunner;
namespace ecs {
template <class T>
class Group;
}
}  // namespace engine

namespace game {

class BoomJumpAbilityInfo;
class CarEntity;
class PerkContext;
class PerkEntity;
class RollAbilityInfo;

// What the two body effects share: the one tween sequence they play on the body, on the physics step, which follows
// the time scale of the effector's entity, and the release of it all when they stop.
class TimedBodyEffector : public IBodyEffector,
                          public engine::Trackable,
                          public IMotionTimeScaleListener,
                          public IMotionTimeScaleRemovedListener {
public:
    bool FixedUpdate(float fixedDeltaTime) override;
    void Stop() override;
    void OnTimeScale(MotionEntity& entity, float value) override;
    void OnTimeScaleRemoved(MotionEntity& entity) override;

    bool running() const { return sequence_.active(); }

protected:
    // Fails on an effector that has run before.
    void CheckNotStarted() const;
    // Plays the sequence, hears the entity's time scale and takes it over.
    void Play(MotionEntity& effectorEntity, engine::SequenceHandle sequence);
    // A tween of the body's height by `by` metres, or of its angle to `degrees` (whole turns kept), over seconds.
    engine::TweenHandle RiseBy(engine::RigidBody& body, float by, float seconds, engine::Ease ease) const;
    engine::TweenHandle TurnTo(engine::RigidBody& body, float degrees, float seconds, engine::Ease ease) const;
    engine::TweenRunner& tweens() const;
    // Called once the effect has let go of its sequence and its entity.
    virtual void OnStopped() {}

private:
    engine::SequenceHandle sequence_;
    bool started_ = false;
    engine::ecs::Ref<MotionEntity> effectorEntity_;
};

// The boom jump: the car leaps up, tips back, then forward as it comes down, for the card's duration and the extra
// time of its owner's range perk.
class BoomJumpBodyEffector final : public TimedBodyEffector {
public:
    BoomJumpBodyEffector(const BoomJumpAbilityInfo& info, PerkContext& perks);

    void Start(MotionEntity& effectorEntity, engine::RigidBody& body) override;

    // The whole turn that the body's angle counts from: for a positive angle the nearest one, else the one toward 0.
    static float BaseTurn(float degrees);

private:
    float DurationFor(const CarEntity& car) const;

    const BoomJumpAbilityInfo& info_;
    engine::ecs::Group<PerkEntity>& perks_;
};

// The roll: the car hops while it turns by the card's angle; it is marked rolling for as long as it turns.
class RollBodyEffector final : public TimedBodyEffector {
public:
    explicit RollBodyEffector(const RollAbilityInfo& info);

    void Start(MotionEntity& effectorEntity, engine::RigidBody& body) override;

private:
    void OnStopped() override;

    const RollAbilityInfo& info_;
    engine::ecs::Ref<CarEntity> handlerCar_;
};

}  // namespace game
