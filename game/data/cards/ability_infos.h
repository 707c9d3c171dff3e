/*
 * Plain tuning records for card abilities, grouped under one polymorphic root so that different
 * kinds can be handled through the same base pointer. Missile-like kinds share a middle layer with
 * damage, radius and speed, and grenades add one more layer that the cluster bomb extends. Every
 * type has its own static Describe, which presents it to the engine through a TypeBuilder of
 * exactly that type. Numbers begin at zero unless a default is written beside them, so a value
 * nobody filled in is predictable. The records are passive data; the one calculation is the
 * cluster bomb's grenade count, which has to be asked for after its two factors are set.
 */
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/types/type_builder.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/card_type.h"

namespace game {

// The tuning of one card's ability at one level: one asset per card and level, read when the ability is created,
// moves, hits or is weighed by a bot. Speed curves are in metres per second added to a car over seconds; normalised
// curves run over 0..1 of their effect's time. Distances are metres, times seconds.
class AbilityInfo {
public:
    // Derived infos own vectors and curves, so deleting one through an AbilityInfo pointer must
    // reach the derived destructor. The virtual also makes the family polymorphic, which
    // dynamic_cast needs.
    virtual ~AbilityInfo() = default;

    // Static, so it is picked by class name and not by the object's real type. A derived class has
    // to declare its own: the inherited name would still be found, but it accepts only a builder
    // of AbilityInfo.
    static void Describe(engine::TypeBuilder<AbilityInfo>& type);
};

// What every missile-like card shares: rockets, air strikes and grenades.
class BaseRocketAbilityInfo : public AbilityInfo {
public:
    // The root has no cooldown. This one serves the rocket family, and the other kinds declare
    // their own, so code holding a bare AbilityInfo must know the concrete type before it can read
    // one.
    float cooldown = 0;
    float damage = 0;
    bool isDamageRadius = false;  // the hit also damages every car within damageRadius
    // Goes together with isDamageRadius: a radius entered here does not set that flag.
    float damageRadius = 0;
    float speed = 0;
    float rocketHitImpulseValue = 0;

    static void Describe(engine::TypeBuilder<BaseRocketAbilityInfo>& type);
};

class TurboAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float acceleration = 0;  // shown on the card; the boost itself is speedCurve
    // Has its own time axis in seconds, independent of duration. Lengthening duration does not
    // stretch the curve, so the two are tuned together.
    engine::AnimationCurve speedCurve;

    static void Describe(engine::TypeBuilder<TurboAbilityInfo>& type);
};

class RocketAbilityInfo : public BaseRocketAbilityInfo {
public:
    float slowdown = 0;  // shown on the card; the hit car gets rocketHitSpeedCurve
    engine::Vec2 launchVelocity{};
    float stopTime = 0;
    float launchTime = 0;
    float accelerateTime = 0;
    float accelerateRotateTime = 0;
    // A value of -5 at 0.5 on the time axis makes the hit car 5 metres per second slower half a
    // second into the effect; positive values would push it forward.
    engine::AnimationCurve rocketHitSpeedCurve;

    static void Describe(engine::TypeBuilder<RocketAbilityInfo>& type);
};

class AbsorbingShieldAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float absorbingAmount = 0;

    static void Describe(engine::TypeBuilder<AbsorbingShieldAbilityInfo>& type);
};

// Unlike AbsorbingShieldAbilityInfo it has no absorbing amount, so time is the only limit this
// record can express.
class ShieldAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;

    static void Describe(engine::TypeBuilder<ShieldAbilityInfo>& type);
};

class ShockAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float slowdown = 0;  // shown on the card; the hit car gets speedCurve
    float duration = 0;
    engine::AnimationCurve speedCurve;
    // The default is a real effect, so an info that leaves this alone names TurboFlame and not an
    // absent effect.
    AbilityVfxType hitEffect = AbilityVfxType::TurboFlame;
    float shotSpeed = 0;

    static void Describe(engine::TypeBuilder<ShockAbilityInfo>& type);
};

class MineAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float damage = 0;
    float blinkingTime = 0;  // until the mine arms
    float slowdown = 0;
    engine::AnimationCurve mineHitSpeedCurve;
    float mineHitImpulseValue = 0;

    static void Describe(engine::TypeBuilder<MineAbilityInfo>& type);
};

// Repeats the launch fields of RocketAbilityInfo without deriving from it. A cast to that class
// fails for a swarm, and a field added there does not appear here.
class RocketSwarmAbilityInfo : public BaseRocketAbilityInfo {
public:
    float slowdown = 0;
    engine::Vec2 launchVelocity{};
    float velocityRandomizeModifier = 0;
    float stopTime = 0;
    float launchTime = 0;
    float accelerateTime = 0;
    float accelerateRotateTime = 0;
    int rocketsCount = 0;
    float delayBetweenRockets = 0;
    engine::AnimationCurve rocketHitSpeedCurve;

    static void Describe(engine::TypeBuilder<RocketSwarmAbilityInfo>& type);
};

class TurboSlamAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float damage = 0;
    float range = 0;
    float duration = 0;
    engine::AnimationCurve hitSpeedCurve;
    float hitImpulse = 0;
    // A two-component value here, while the torque of SelfDestructionAbilityInfo and
    // OverchargedShieldAbilityInfo is a single float, so numbers do not carry over between them.
    engine::Vec2 torque{};
    // Same type and units as hitSpeedCurve, so swapping the two compiles without complaint.
    engine::AnimationCurve speedCurve;

    static void Describe(engine::TypeBuilder<TurboSlamAbilityInfo>& type);
};

class SlowdownAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float slowdown = 0;
    engine::AnimationCurve speedCurve;

    static void Describe(engine::TypeBuilder<SlowdownAbilityInfo>& type);
};

// Has the shape of MineAbilityInfo minus the damage, yet is unrelated to it by type, so code
// written for mines does not accept spikes.
class SpikesAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float blinkingTime = 0;
    float slowdown = 0;
    engine::AnimationCurve spikesHitSpeedCurve;
    float spikesHitImpulseValue = 0;

    static void Describe(engine::TypeBuilder<SpikesAbilityInfo>& type);
};

class RegenerationAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float slowdown = 0;
    float duration = 0;
    float slowSpeed = 0;
    // A rate, so the total depends on duration: 5 for 4 seconds restores 20.
    float regenerationSpeed = 0;  // health a second

    static void Describe(engine::TypeBuilder<RegenerationAbilityInfo>& type);
};

class FlashAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float acceleration = 0;
    float range = 0;
    engine::AnimationCurve speedCurve;
    float duration = 0;

    static void Describe(engine::TypeBuilder<FlashAbilityInfo>& type);
};

class FlamethrowerAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    // A rate, unlike the one-off damage of a rocket: 10 with a duration of 3 gives at most 30 to a
    // car in the flame throughout.
    float damage = 0;  // a second
    float maximumFireDistance = 0;

    static void Describe(engine::TypeBuilder<FlamethrowerAbilityInfo>& type);
};

class DroneAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float damage = 0;  // of one bullet
    float fireDistance = 0;
    float showTime = 0;
    float hideTime = 0;
    // A total and not a rate, so a longer duration thins the fire. With 20 bullets over 4 seconds
    // the drone averages 5 a second; at 3 damage a bullet that is 15 a second and 60 if all hit.
    int bulletsCount = 0;  // over the whole duration
    float forwardCarOffset = 0;
    float catchUpSpeed = 0;
    float catchUpTime = 0;

    static void Describe(engine::TypeBuilder<DroneAbilityInfo>& type);
};

class SelfDestructionAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float damage = 0;
    float playerDamage = 0;
    engine::AnimationCurve slowDownSpeedCurve;
    float duration = 0;
    float radiusBang = 0;
    float touchImpulseDamageModifier = 0;
    float hitImpulse = 0;
    float torque = 0;
    float timeForPreparationExplosion = 0;

    static void Describe(engine::TypeBuilder<SelfDestructionAbilityInfo>& type);
};

class EmpAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float radius = 0;
    float duration = 0;
    std::vector<CardType> destroyEffectsAbilities;
    float timeForPreparationExplosion = 0;

    static void Describe(engine::TypeBuilder<EmpAbilityInfo>& type);
};

class SmartRocketAbilityInfo : public BaseRocketAbilityInfo {
public:
    // The time axis is a fraction of the effect: a key at 0.25 falls at 0.5 seconds in a 2 second
    // effect and at 1 second in a 4 second one. A curve drawn in seconds cannot be pasted in
    // unchanged.
    engine::AnimationCurve normalizedCurve;
    float speedScale = 0;
    float waitDrop = 0;

    static void Describe(engine::TypeBuilder<SmartRocketAbilityInfo>& type);
};

class HealingShieldAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    // At 0.25 a hit of 40 sends 10 back; at the default 0 nothing returns.
    float damageMultiplier = 0;  // the share of damage taken that goes back to its dealer
    float absorbingAmount = 0;

    static void Describe(engine::TypeBuilder<HealingShieldAbilityInfo>& type);
};

class HarpoonAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float fireDistance = 0;
    float launchSpeed = 0;
    float launchAngle = 0;
    float freeFlightTime = 0;
    float hookMass = 0;
    float hookGravityScale = 0;
    float reelTime = 0;
    std::vector<CardType> typesReelingHarpoon;
    engine::AnimationCurve normalizedCurve;
    float slowdown = 0;
    float acceleration = 0;
    // Seconds and not a multiplier, so the default 0 means a tow of no length, not an unscaled
    // one.
    float timeScale = 0;  // how long the tow lasts
    float overtakeOffset = 0;
    std::vector<CardType> typesBindingSpeed;
    float breakingDistance = 0;

    static void Describe(engine::TypeBuilder<HarpoonAbilityInfo>& type);
};

class AbsorbingTurboAbilityInfo : public AbilityInfo {
public:
    // The burst a hit by one kind of card gives.
    struct AbilitySpeedCurve {
        CardType cardType = CardType::None;
        engine::AnimationCurve speedCurve;

        // A row is a plain value outside the AbilityInfo family, so it needs a description of its
        // own.
        static void Describe(engine::TypeBuilder<AbilitySpeedCurve>& type);
    };

    float cooldown = 0;
    float duration = 0;
    float acceleration = 0;
    float damageMultiplier = 0;
    engine::AnimationCurve commonSpeedCurve;
    // A list and not a map: the container neither sorts rows nor rejects two with the same
    // cardType.
    std::vector<AbilitySpeedCurve> abilitiesSpeeds;

    static void Describe(engine::TypeBuilder<AbsorbingTurboAbilityInfo>& type);
};

class AtomicRocketAbilityInfo : public BaseRocketAbilityInfo {
public:
    float speedMoveAreaDamage = 0;
    float waitDrop = 0;

    static void Describe(engine::TypeBuilder<AtomicRocketAbilityInfo>& type);
};

// Shares the launch fields of RocketAbilityInfo, but has neither slowdown nor a speed curve for
// the hit car; its special effect is given as a time in seconds.
class FrozenRocketAbilityInfo : public BaseRocketAbilityInfo {
public:
    engine::Vec2 launchVelocity{};
    float stopTime = 0;
    float launchTime = 0;
    float accelerateTime = 0;
    float accelerateRotateTime = 0;
    float freezeAbilitiesSeconds = 0;

    static void Describe(engine::TypeBuilder<FrozenRocketAbilityInfo>& type);
};

class BeaconAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float speed = 0;

    static void Describe(engine::TypeBuilder<BeaconAbilityInfo>& type);
};

class RollAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float height = 0;
    float angle = 0;          // degrees
    // Ranges over 0..1. With a duration of 2 and a value of 0.4 the car rises for 0.8 seconds and
    // comes down for 1.2.
    float upProgress = 0.5f;  // the share of the roll spent rising
    // OutQuad slows towards the top and InQuad starts slowly from it, so the two meet at the peak
    // without a jolt. Halfway through the rise OutQuad is at 0.75, which is 3 metres of a height
    // of 4.
    engine::Ease upCurve = engine::Ease::OutQuad;
    engine::Ease downCurve = engine::Ease::InQuad;
    engine::Ease rotationCurve = engine::Ease::Linear;
    std::vector<CardType> droppedAbilities;  // kinds that cannot aim at a rolling car

    static void Describe(engine::TypeBuilder<RollAbilityInfo>& type);
};

class EnergySpeedUpAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float energyCount = 0;

    static void Describe(engine::TypeBuilder<EnergySpeedUpAbilityInfo>& type);
};

class BoomJumpAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float selfDamageRatio = 0;
    float range = 0;
    float speed = 0;
    float duration = 0;
    float height = 0;
    float angle = 0;  // degrees
    float upProgress = 0.5f;
    // Unlike a roll, a jump assumes no easing: both directions begin as Unset until a choice is
    // stored.
    engine::Ease upEase = engine::Ease::Unset;
    engine::Ease downEase = engine::Ease::Unset;

    static void Describe(engine::TypeBuilder<BoomJumpAbilityInfo>& type);
};

class GrenadeAbilityInfo : public BaseRocketAbilityInfo {
public:
    // Whether a designer enters grenadesCount; a cluster bomb's follows from its rows and launches.
    virtual bool CanEditGrenadesCountField() const { return true; }

    // Entered directly for plain grenades, but a derived result in ClusterBombAbilityInfo, where a
    // hand-set number is lost at the next SetGrenadesCountValue.
    int grenadesCount = 0;
    float flightTime = 0;
    float delayBetweenGrenades = 0;
    float peakHeight = 0;
    // OutCubic climbs fast and then levels off: halfway through the rise it is at 0.875, or 7
    // metres of a peakHeight of 8.
    engine::Ease raiseEase = engine::Ease::OutCubic;

    static void Describe(engine::TypeBuilder<GrenadeAbilityInfo>& type);
};

class GhostAbilityInfo : public AbilityInfo {
public:
    float duration = 0;
    float cooldown = 0;
    engine::AnimationCurve normalizedCurve;
    float speedScale = 0;
    float opacity = 0;
    std::vector<CardType> droppedAbilities;  // kinds that cannot aim at a ghost
    float fadeDuration = 0;

    static void Describe(engine::TypeBuilder<GhostAbilityInfo>& type);
};

class QuickRepairAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    // A single amount with no duration beside it, in contrast to the per-second rate of
    // RegenerationAbilityInfo.
    float repair = 0;

    static void Describe(engine::TypeBuilder<QuickRepairAbilityInfo>& type);
};

class OverdriveAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    // At 0.3 a hit of 50 loses 15 and 35 gets through; 0 changes nothing and 1 cancels the hit.
    float damageReduction = 0;  // the share of damage taken away
    float duration = 0;
    engine::AnimationCurve speedCurve;

    static void Describe(engine::TypeBuilder<OverdriveAbilityInfo>& type);
};

// Joins the fields of an absorbing shield with those of a blast, but derives from neither
// AbsorbingShieldAbilityInfo nor SelfDestructionAbilityInfo, so changes to those do not reach it.
class OverchargedShieldAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float duration = 0;
    float absorbingAmount = 0;
    float damage = 0;  // dealt around when the shield bursts
    engine::AnimationCurve slowDownSpeedCurve;
    float hitImpulse = 0;
    float torque = 0;
    float radiusBang = 0;

    static void Describe(engine::TypeBuilder<OverchargedShieldAbilityInfo>& type);
};

class ChainStrikeAbilityInfo : public AbilityInfo {
public:
    float cooldown = 0;
    float damage = 0;
    float radius = 0;
    float chainDelay = 0;
    float hitImpulseValue = 0;
    float shotSpeed = 0;

    static void Describe(engine::TypeBuilder<ChainStrikeAbilityInfo>& type);
};

class AirStrikeAbilityInfo : public BaseRocketAbilityInfo {
public:
    float distanceStep = 0;
    float launchDelay = 0;

    static void Describe(engine::TypeBuilder<AirStrikeAbilityInfo>& type);
};

class ClusterBombAbilityInfo : public GrenadeAbilityInfo {
public:
    // The count is a product here, so typing it in would only compete with the two factors below.
    bool CanEditGrenadesCountField() const override { return false; }
    // Makes grenadesCount the grenades of all rows of all launches.
    void SetGrenadesCountValue() { grenadesCount = countGrenadeInRow * countLaunchesGrenades; }

    // Changing this or countLaunchesGrenades leaves grenadesCount at its old value until
    // SetGrenadesCountValue is called. With 3 in a row and 4 launches it becomes 12; if either
    // factor is 0, so is the count.
    int countGrenadeInRow = 0;
    int countLaunchesGrenades = 0;
    float distanceBetweenGrenades = 0;

    static void Describe(engine::TypeBuilder<ClusterBombAbilityInfo>& type);
};

}  // namespace game
