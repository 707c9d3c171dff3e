/*
 * Plays the boom jump and the roll as tween sequences that write the height and angle of a car's
 * rigid body. Each Start checks that nothing is playing, builds its sequence from the card's
 * figures and passes it to Play, which ties it to the effector's entity and time scale. Completion
 * and outside interruption both end in Stop, which releases the sequence, the listeners and the
 * entity before the subclass cleans up. FixedUpdate moves nothing itself; it only reports whether
 * the sequence is gone.
 */
#include "game/race/motion/body_effectors.h"

#include <cmath>
#include <stdexcept>

#include "engine/ecs/group.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_runner.h"
#include "game/core/utilities/game_tweens.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/perks/perks.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/car.h"
#include "game/model/perk.h"
#include "game/types/perk_type.h"

namespace game {

// --- TimedBodyEffector

bool TimedBodyEffector::FixedUpdate(float) { return !sequence_.active(); }

// Called before a Start changes anything, so a refused second start leaves the running sequence
// and the car's marks as they were.
void TimedBodyEffector::CheckNotStarted() const {
    if (sequence_.active()) throw std::logic_error("Can't start effector multiple times.");
}

void TimedBodyEffector::Play(MotionEntity& effectorEntity, engine::SequenceHandle sequence) {
    sequence_ = std::move(sequence);
    sequence_.SetUpdate(engine::TweenTime::Fixed).OnComplete([this] {
        // Dropping the handle first keeps Stop from killing a sequence that is just completing; it
        // also makes the next FixedUpdate report the end.
        sequence_ = {};
        Stop();
    });
    effectorEntity_ = engine::ecs::Ref<MotionEntity>(effectorEntity);
    const engine::Handle<TimedBodyEffector> self(this);
    effectorEntity.AddMotionTimeScaleListener(self);
    effectorEntity.AddMotionTimeScaleRemovedListener(self);
    // The listeners hear only later changes, so a scale already on the entity has to be applied by
    // hand.
    if (effectorEntity.hasTimeScale()) sequence_.SetTimeScale(effectorEntity.timeScale().value);
}

// Can be called repeatedly or before any start: each part is released only if it is held, and
// OnStopped runs every time, so overrides must allow for that.
void TimedBodyEffector::Stop() {
    if (sequence_.active()) sequence_.Kill();
    sequence_ = {};
    if (effectorEntity_) {
        // An entity already destroyed holds no listeners to take back.
        if (effectorEntity_->entityEnabled()) {
            const engine::Handle<TimedBodyEffector> self(this);
            effectorEntity_->RemoveMotionTimeScaleListener(self);
            effectorEntity_->RemoveMotionTimeScaleRemovedListener(self);
        }
        effectorEntity_.Reset();
    }
    OnStopped();
}

void TimedBodyEffector::OnTimeScale(MotionEntity&, float value) {
    if (sequence_.active()) sequence_.SetTimeScale(value);
}

void TimedBodyEffector::OnTimeScaleRemoved(MotionEntity&) {
    if (sequence_.active()) sequence_.SetTimeScale(1);
}

engine::TweenRunner& TimedBodyEffector::tweens() const { return GameTweens::Get(); }

// The change is relative, so a rise by h followed by one by -h brings back the starting height
// wherever the car was. Only y is written and x is read afresh on each step, which leaves sideways
// movement to others. The handle guards against a body that goes away during the tween.
engine::TweenHandle TimedBodyEffector::RiseBy(engine::RigidBody& body, float by, float seconds,
                                              engine::Ease ease) const {
    const engine::Handle<engine::RigidBody> rigid(&body);
    return tweens()
        .To<float>(
            engine::Owner(*this), [rigid] { return rigid ? rigid->position().y : 0.0f; },
            [rigid](float y) {
                if (rigid) rigid->SetPosition({rigid->position().x, y});
            },
            by, seconds)
        .SetRelative()
        .SetEase(ease);
}

// The angle runs straight through the numbers instead of taking the shortest way: from 10 to 370
// is a full turn, not a standstill.
engine::TweenHandle TimedBodyEffector::TurnTo(engine::RigidBody& body, float degrees, float seconds,
                                              engine::Ease ease) const {
    const engine::Handle<engine::RigidBody> rigid(&body);
    return tweens()
        .ToAngle(
            engine::Owner(*this), [rigid] { return rigid ? rigid->rotation() : 0.0f; },
            [rigid](float angle) {
                if (rigid) rigid->SetRotation(angle);
            },
            degrees, seconds, /*shortest=*/false)
        .SetEase(ease);
}

// --- BoomJumpBodyEffector

BoomJumpBodyEffector::BoomJumpBodyEffector(const BoomJumpAbilityInfo& info, PerkContext& perks)
    : info_(info), perks_(PerkContextExtension::GetPerksWithCarHandler(perks)) {}

// Truncation gives the whole turns and the remainder decides on one more: 350 gives 360, 500 gives
// 360 and 560 gives 720. A negative remainder never reaches 180, so -350 gives 0.
float BoomJumpBodyEffector::BaseTurn(float degrees) {
    const float turns = std::trunc(degrees / 360);
    return 360 * (turns + (std::fmod(degrees, 360.0f) >= 180 ? 1 : 0));
}

// The first matching perk with a non-zero modifier wins; further ones are not added up.
float BoomJumpBodyEffector::DurationFor(const CarEntity& car) const {
    float extra = 0;
    perks_.ForEach([&](PerkEntity& perk) {
        if (extra != 0 || perk.perk().type != PerkType::BoomJumpRange || perk.handler().value.get() != &car) return;
        if (const auto* range = dynamic_cast<const BoomJumpRangePerk*>(perk.perk().perk))
            extra = range->durationModifier;
    });
    return info_.duration + extra;
}

void BoomJumpBodyEffector::Start(MotionEntity& effectorEntity, engine::RigidBody& body) {
    CheckNotStarted();
    const float duration = DurationFor(*effectorEntity.handler().value);
    // Without the base, a body at 725 degrees told to turn to 30 would unwind almost two turns;
    // counted from 720 it turns to 750.
    const float base = BaseTurn(body.rotation());
    engine::SequenceHandle sequence = tweens().Sequence(*this);
    // Rise and fall share the whole duration, while the turns keep their own times. With 1.2 s and
    // an upProgress of 0.4, the car rises for 0.48 s and falls for 0.72 s; it turns one way until
    // 0.2 s, then the other way until 1.0 s, and holds that angle for the last 0.2 s.
    sequence.Append(RiseBy(body, info_.height, duration * info_.upProgress, info_.upEase))
        .Join(TurnTo(body, base + info_.angle, duration / 6, info_.upEase))
        .Append(RiseBy(body, -info_.height, duration * (1 - info_.upProgress), info_.downEase))
        .Insert(duration / 6, TurnTo(body, base - info_.angle, 2 * duration / 3, info_.downEase));
    Play(effectorEntity, std::move(sequence));
}

// --- RollBodyEffector

RollBodyEffector::RollBodyEffector(const RollAbilityInfo& info) : info_(info) {}

void RollBodyEffector::Start(MotionEntity& effectorEntity, engine::RigidBody& body) {
    CheckNotStarted();
    handlerCar_ = effectorEntity.handler().value;
    handlerCar_->isRoll(true);
    const float duration = info_.duration;
    engine::SequenceHandle sequence = tweens().Sequence(*this);
    // The turn is inserted at 0 to span both the rise and the fall. Being relative, it adds the
    // card's angle to the current one, so no base turn is needed here.
    sequence.Append(RiseBy(body, info_.height, duration * info_.upProgress, info_.upCurve))
        .Append(RiseBy(body, -info_.height, duration * (1 - info_.upProgress), info_.downCurve))
        .Insert(0, TurnTo(body, info_.angle, duration, info_.rotationCurve).SetRelative());
    Play(effectorEntity, std::move(sequence));
}

void RollBodyEffector::OnStopped() {
    // Empty before a start and after the first stop, which makes repeated stops harmless. A car
    // entity that is no longer enabled is released without being touched.
    if (!handlerCar_) return;
    if (handlerCar_->entityEnabled()) handlerCar_->isRoll(false);
    handlerCar_.Reset();
}

}  // namespace game
