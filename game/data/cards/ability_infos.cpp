/*
 * Registers the tuning values of the car abilities with the engine's TypeBuilder, pairing names
 * with members. Some types also get a rule that checks a filled-in info and reports a bad value to
 * a RuleSink under the field's registered name. Fields common to rockets sit in the
 * BaseRocketAbilityInfo description, and the cluster bomb builds on the grenade in the same way.
 * The other abilities hang directly off AbilityInfo and register names such as cooldown for
 * themselves, so a field added to one does not reach those that look like it.
 */
#include "game/data/cards/ability_infos.h"

namespace game {

namespace {

// The share of a jump or roll spent rising splits its time in two; outside 0..1 one half would run backwards.
template <class Info>
void RuleUpProgress(engine::TypeBuilder<Info>& type) {
    type.Rule([](const Info& info, engine::RuleSink& sink) {
        // Both ends are allowed. With 0.25 and a duration of 2, the rise takes 0.5 and the fall
        // 1.5; with 1.25 the fall would get -0.5.
        if (info.upProgress < 0 || info.upProgress > 1) sink.Fail("upProgress", "must lie between 0 and 1");
    });
}

// A rocket speeds up and turns to its mark over these times; at 0 its flight would divide by zero.
template <class Info>
void RuleRocketTimes(engine::TypeBuilder<Info>& type) {
    // The rocket types that use this declare the two times themselves, not in their common base,
    // so the rule is a template that needs nothing but the member names. A new rocket type with
    // these fields must call it in its own Describe.
    type.Rule([](const Info& info, engine::RuleSink& sink) {
        // The two times are tested separately, so a good value in one does not hide a bad one in
        // the other.
        if (info.accelerateTime <= 0) sink.Fail("accelerateTime", "a rocket needs some time to speed up");
        if (info.accelerateRotateTime <= 0) sink.Fail("accelerateRotateTime", "a rocket needs some time to turn");
    });
}

}  // namespace

// This is the common root and has no constructor registered, unlike the concrete abilities; it
// serves as their Base and adds no fields.
void AbilityInfo::Describe(engine::TypeBuilder<AbilityInfo>& type) { type.Name("AbilityInfo"); }

// Cooldown, damage and speed of the rocket kinds are registered here, so the derived descriptions
// leave them out. Grenades and the air strike build on it too, which means that a field added or
// renamed here changes them as well. It has a constructor, so it can also be made by itself.
void BaseRocketAbilityInfo::Describe(engine::TypeBuilder<BaseRocketAbilityInfo>& type) {
    type.Name("BaseRocketAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &BaseRocketAbilityInfo::cooldown)
        .Field("damage", &BaseRocketAbilityInfo::damage)
        .Field("isDamageRadius", &BaseRocketAbilityInfo::isDamageRadius)
        .Field("damageRadius", &BaseRocketAbilityInfo::damageRadius)
        .Field("speed", &BaseRocketAbilityInfo::speed)
        .Field("rocketHitImpulseValue", &BaseRocketAbilityInfo::rocketHitImpulseValue);
}

// The absorbing turbo and the flash have similar fields but do not derive from this type, so a
// change here has to be repeated there if it should hold for them.
void TurboAbilityInfo::Describe(engine::TypeBuilder<TurboAbilityInfo>& type) {
    type.Name("TurboAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &TurboAbilityInfo::cooldown)
        .Field("duration", &TurboAbilityInfo::duration)
        .Field("acceleration", &TurboAbilityInfo::acceleration)
        .Field("speedCurve", &TurboAbilityInfo::speedCurve);
}

// Adds the stages of the flight and the effect of a hit to the common rocket values. The swarm
// registers the same flight fields for itself, as it is a sibling of this type and not a child.
void RocketAbilityInfo::Describe(engine::TypeBuilder<RocketAbilityInfo>& type) {
    type.Name("RocketAbilityInfo")
        .Base<BaseRocketAbilityInfo>()
        .Constructor<>()
        .Field("slowdown", &RocketAbilityInfo::slowdown)
        .Field("launchVelocity", &RocketAbilityInfo::launchVelocity)
        .Field("stopTime", &RocketAbilityInfo::stopTime)
        .Field("launchTime", &RocketAbilityInfo::launchTime)
        .Field("accelerateTime", &RocketAbilityInfo::accelerateTime)
        .Field("accelerateRotateTime", &RocketAbilityInfo::accelerateRotateTime)
        .Field("rocketHitSpeedCurve", &RocketAbilityInfo::rocketHitSpeedCurve);
    // Covers the two acceleration times; stopTime and launchTime are not checked and may be 0.
    RuleRocketTimes(type);
}

// Differs from the plain shield by absorbingAmount. The healing and overcharged shields register a
// field of that name too, each on its own member.
void AbsorbingShieldAbilityInfo::Describe(engine::TypeBuilder<AbsorbingShieldAbilityInfo>& type) {
    type.Name("AbsorbingShieldAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &AbsorbingShieldAbilityInfo::cooldown)
        .Field("duration", &AbsorbingShieldAbilityInfo::duration)
        .Field("absorbingAmount", &AbsorbingShieldAbilityInfo::absorbingAmount);
}

// Has a duration but no amount, so nothing in this data limits how much damage the shield takes.
void ShieldAbilityInfo::Describe(engine::TypeBuilder<ShieldAbilityInfo>& type) {
    type.Name("ShieldAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &ShieldAbilityInfo::cooldown)
        .Field("duration", &ShieldAbilityInfo::duration);
}

// The slowdown and its speedCurve describe the effect on speed, while shotSpeed and hitEffect
// belong to the shot. There is no damage value here, unlike for the chain strike, which also has a
// shotSpeed.
void ShockAbilityInfo::Describe(engine::TypeBuilder<ShockAbilityInfo>& type) {
    type.Name("ShockAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &ShockAbilityInfo::cooldown)
        .Field("slowdown", &ShockAbilityInfo::slowdown)
        .Field("duration", &ShockAbilityInfo::duration)
        .Field("speedCurve", &ShockAbilityInfo::speedCurve)
        .Field("hitEffect", &ShockAbilityInfo::hitEffect)
        .Field("shotSpeed", &ShockAbilityInfo::shotSpeed);
}

// The slowdown, curve and impulse of a hit have close counterparts in the spikes, but the
// registered names carry the ability's own prefix, as in mineHitSpeedCurve and
// spikesHitSpeedCurve. Code or data moved from one to the other must change these names.
void MineAbilityInfo::Describe(engine::TypeBuilder<MineAbilityInfo>& type) {
    type.Name("MineAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &MineAbilityInfo::cooldown)
        .Field("damage", &MineAbilityInfo::damage)
        .Field("blinkingTime", &MineAbilityInfo::blinkingTime)
        .Field("slowdown", &MineAbilityInfo::slowdown)
        .Field("mineHitSpeedCurve", &MineAbilityInfo::mineHitSpeedCurve)
        .Field("mineHitImpulseValue", &MineAbilityInfo::mineHitImpulseValue);
}

// Holds the flight values of a single rocket plus what makes a volley: the number of rockets, the
// delay between them and the random change of velocity. Damage comes from the rocket base and has
// no separate total for the swarm.
void RocketSwarmAbilityInfo::Describe(engine::TypeBuilder<RocketSwarmAbilityInfo>& type) {
    type.Name("RocketSwarmAbilityInfo")
        .Base<BaseRocketAbilityInfo>()
        .Constructor<>()
        .Field("slowdown", &RocketSwarmAbilityInfo::slowdown)
        .Field("launchVelocity", &RocketSwarmAbilityInfo::launchVelocity)
        .Field("velocityRandomizeModifier", &RocketSwarmAbilityInfo::velocityRandomizeModifier)
        .Field("stopTime", &RocketSwarmAbilityInfo::stopTime)
        .Field("launchTime", &RocketSwarmAbilityInfo::launchTime)
        .Field("accelerateTime", &RocketSwarmAbilityInfo::accelerateTime)
        .Field("accelerateRotateTime", &RocketSwarmAbilityInfo::accelerateRotateTime)
        .Field("rocketsCount", &RocketSwarmAbilityInfo::rocketsCount)
        .Field("delayBetweenRockets", &RocketSwarmAbilityInfo::delayBetweenRockets)
        .Field("rocketHitSpeedCurve", &RocketSwarmAbilityInfo::rocketHitSpeedCurve);
    // The swarm needs the same check as the single rocket, because it has its own two acceleration
    // times and inherits no rule from RocketAbilityInfo.
    RuleRocketTimes(type);
}

// Two curves are registered here, speedCurve and hitSpeedCurve. Both pairs of name and member must
// stay matched, as a swap of the two would still compile if the members have the same type.
void TurboSlamAbilityInfo::Describe(engine::TypeBuilder<TurboSlamAbilityInfo>& type) {
    type.Name("TurboSlamAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &TurboSlamAbilityInfo::cooldown)
        .Field("damage", &TurboSlamAbilityInfo::damage)
        .Field("range", &TurboSlamAbilityInfo::range)
        .Field("duration", &TurboSlamAbilityInfo::duration)
        .Field("hitSpeedCurve", &TurboSlamAbilityInfo::hitSpeedCurve)
        .Field("hitImpulse", &TurboSlamAbilityInfo::hitImpulse)
        .Field("torque", &TurboSlamAbilityInfo::torque)
        .Field("speedCurve", &TurboSlamAbilityInfo::speedCurve);
}

// There is no duration field, so code that handles abilities in general cannot count on one being
// present.
void SlowdownAbilityInfo::Describe(engine::TypeBuilder<SlowdownAbilityInfo>& type) {
    type.Name("SlowdownAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &SlowdownAbilityInfo::cooldown)
        .Field("slowdown", &SlowdownAbilityInfo::slowdown)
        .Field("speedCurve", &SlowdownAbilityInfo::speedCurve);
}

// Built like the mine but without a damage field: the data gives a hit a slowdown, a speed curve
// and an impulse.
void SpikesAbilityInfo::Describe(engine::TypeBuilder<SpikesAbilityInfo>& type) {
    type.Name("SpikesAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &SpikesAbilityInfo::cooldown)
        .Field("blinkingTime", &SpikesAbilityInfo::blinkingTime)
        .Field("slowdown", &SpikesAbilityInfo::slowdown)
        .Field("spikesHitSpeedCurve", &SpikesAbilityInfo::spikesHitSpeedCurve)
        .Field("spikesHitImpulseValue", &SpikesAbilityInfo::spikesHitImpulseValue);
}

// Two speeds with different meanings stand side by side: slowSpeed goes with the slowdown and
// regenerationSpeed with the healing. They are plain numbers here, and no rule relates them to
// each other.
void RegenerationAbilityInfo::Describe(engine::TypeBuilder<RegenerationAbilityInfo>& type) {
    type.Name("RegenerationAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &RegenerationAbilityInfo::cooldown)
        .Field("slowdown", &RegenerationAbilityInfo::slowdown)
        .Field("duration", &RegenerationAbilityInfo::duration)
        .Field("slowSpeed", &RegenerationAbilityInfo::slowSpeed)
        .Field("regenerationSpeed", &RegenerationAbilityInfo::regenerationSpeed);
}

// Carries the turbo's acceleration, curve and duration, and adds a range.
void FlashAbilityInfo::Describe(engine::TypeBuilder<FlashAbilityInfo>& type) {
    type.Name("FlashAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &FlashAbilityInfo::cooldown)
        .Field("acceleration", &FlashAbilityInfo::acceleration)
        .Field("range", &FlashAbilityInfo::range)
        .Field("speedCurve", &FlashAbilityInfo::speedCurve)
        .Field("duration", &FlashAbilityInfo::duration);
}

// The reach is called maximumFireDistance here but fireDistance for the drone and the harpoon, so
// a search for one name misses the other.
void FlamethrowerAbilityInfo::Describe(engine::TypeBuilder<FlamethrowerAbilityInfo>& type) {
    type.Name("FlamethrowerAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &FlamethrowerAbilityInfo::cooldown)
        .Field("duration", &FlamethrowerAbilityInfo::duration)
        .Field("damage", &FlamethrowerAbilityInfo::damage)
        .Field("maximumFireDistance", &FlamethrowerAbilityInfo::maximumFireDistance);
}

// Besides the attack itself, this holds how the drone appears and leaves (showTime, hideTime) and
// how it keeps its place by the car (forwardCarOffset, catchUpSpeed, catchUpTime). The rule below
// checks the duration and none of these times.
void DroneAbilityInfo::Describe(engine::TypeBuilder<DroneAbilityInfo>& type) {
    type.Name("DroneAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &DroneAbilityInfo::cooldown)
        .Field("duration", &DroneAbilityInfo::duration)
        .Field("damage", &DroneAbilityInfo::damage)
        .Field("fireDistance", &DroneAbilityInfo::fireDistance)
        .Field("showTime", &DroneAbilityInfo::showTime)
        .Field("hideTime", &DroneAbilityInfo::hideTime)
        .Field("bulletsCount", &DroneAbilityInfo::bulletsCount)
        .Field("forwardCarOffset", &DroneAbilityInfo::forwardCarOffset)
        .Field("catchUpSpeed", &DroneAbilityInfo::catchUpSpeed)
        .Field("catchUpTime", &DroneAbilityInfo::catchUpTime);
    // The card shows the drone's damage per second, its bullets' damage spread over its duration.
    type.Rule([](const DroneAbilityInfo& info, engine::RuleSink& sink) {
        // If the bullets do 60 damage together over a duration of 5, the card shows 12 per second.
        // A duration of 0 would divide by zero and a negative one would show a negative figure, so
        // both are refused.
        if (info.duration <= 0) sink.Fail("duration", "a drone must stay for some time");
    });
}

// Keeps damage and playerDamage as separate values, so tuning one leaves the other alone. The
// names radiusBang, hitImpulse, torque and slowDownSpeedCurve return in the overcharged shield,
// which registers its own members for them.
void SelfDestructionAbilityInfo::Describe(engine::TypeBuilder<SelfDestructionAbilityInfo>& type) {
    type.Name("SelfDestructionAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &SelfDestructionAbilityInfo::cooldown)
        .Field("damage", &SelfDestructionAbilityInfo::damage)
        .Field("playerDamage", &SelfDestructionAbilityInfo::playerDamage)
        .Field("slowDownSpeedCurve", &SelfDestructionAbilityInfo::slowDownSpeedCurve)
        .Field("duration", &SelfDestructionAbilityInfo::duration)
        .Field("radiusBang", &SelfDestructionAbilityInfo::radiusBang)
        .Field("touchImpulseDamageModifier", &SelfDestructionAbilityInfo::touchImpulseDamageModifier)
        .Field("hitImpulse", &SelfDestructionAbilityInfo::hitImpulse)
        .Field("torque", &SelfDestructionAbilityInfo::torque)
        .Field("timeForPreparationExplosion", &SelfDestructionAbilityInfo::timeForPreparationExplosion);
}

// Like self-destruction it has a timeForPreparationExplosion apart from its duration, but it has
// no damage value: its effect is described by the radius, the duration and
// destroyEffectsAbilities.
void EmpAbilityInfo::Describe(engine::TypeBuilder<EmpAbilityInfo>& type) {
    type.Name("EmpAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &EmpAbilityInfo::cooldown)
        .Field("radius", &EmpAbilityInfo::radius)
        .Field("duration", &EmpAbilityInfo::duration)
        .Field("destroyEffectsAbilities", &EmpAbilityInfo::destroyEffectsAbilities)
        .Field("timeForPreparationExplosion", &EmpAbilityInfo::timeForPreparationExplosion);
}

// Although it is a rocket, it has no accelerateTime or accelerateRotateTime and so does not use
// the rule for them. Its flight is described by normalizedCurve and speedScale, next to the speed
// from the rocket base.
void SmartRocketAbilityInfo::Describe(engine::TypeBuilder<SmartRocketAbilityInfo>& type) {
    type.Name("SmartRocketAbilityInfo")
        .Base<BaseRocketAbilityInfo>()
        .Constructor<>()
        .Field("normalizedCurve", &SmartRocketAbilityInfo::normalizedCurve)
        .Field("speedScale", &SmartRocketAbilityInfo::speedScale)
        .Field("waitDrop", &SmartRocketAbilityInfo::waitDrop);
}

// Combines the absorbing shield's fields with a damageMultiplier. It derives from AbilityInfo and
// not from that shield, so code that expects an AbsorbingShieldAbilityInfo does not accept this
// one.
void HealingShieldAbilityInfo::Describe(engine::TypeBuilder<HealingShieldAbilityInfo>& type) {
    type.Name("HealingShieldAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &HealingShieldAbilityInfo::cooldown)
        .Field("duration", &HealingShieldAbilityInfo::duration)
        .Field("damageMultiplier", &HealingShieldAbilityInfo::damageMultiplier)
        .Field("absorbingAmount", &HealingShieldAbilityInfo::absorbingAmount);
}

// The values follow the course of a shot: the launch and free flight of the hook, then the reeling
// in, then the point where the line breaks. The fields typesReelingHarpoon and typesBindingSpeed
// choose the manner of a stage instead of giving an amount. No rule compares fireDistance with
// breakingDistance, so data that changes one should be read together with the other.
void HarpoonAbilityInfo::Describe(engine::TypeBuilder<HarpoonAbilityInfo>& type) {
    type.Name("HarpoonAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &HarpoonAbilityInfo::cooldown)
        .Field("duration", &HarpoonAbilityInfo::duration)
        .Field("fireDistance", &HarpoonAbilityInfo::fireDistance)
        .Field("launchSpeed", &HarpoonAbilityInfo::launchSpeed)
        .Field("launchAngle", &HarpoonAbilityInfo::launchAngle)
        .Field("freeFlightTime", &HarpoonAbilityInfo::freeFlightTime)
        .Field("hookMass", &HarpoonAbilityInfo::hookMass)
        .Field("hookGravityScale", &HarpoonAbilityInfo::hookGravityScale)
        .Field("reelTime", &HarpoonAbilityInfo::reelTime)
        .Field("typesReelingHarpoon", &HarpoonAbilityInfo::typesReelingHarpoon)
        .Field("normalizedCurve", &HarpoonAbilityInfo::normalizedCurve)
        .Field("slowdown", &HarpoonAbilityInfo::slowdown)
        .Field("acceleration", &HarpoonAbilityInfo::acceleration)
        .Field("timeScale", &HarpoonAbilityInfo::timeScale)
        .Field("overtakeOffset", &HarpoonAbilityInfo::overtakeOffset)
        .Field("typesBindingSpeed", &HarpoonAbilityInfo::typesBindingSpeed)
        .Field("breakingDistance", &HarpoonAbilityInfo::breakingDistance);
}

// Pairs one card type with one speed curve. It is a plain value and not an ability, so it names no
// Base. The dotted name follows the nesting of the C++ type, as it does for
// BotShellGeneratorAbilities.CategorySetup.
void AbsorbingTurboAbilityInfo::AbilitySpeedCurve::Describe(engine::TypeBuilder<AbilitySpeedCurve>& type) {
    type.Name("AbsorbingTurboAbilityInfo.AbilitySpeedCurve")
        .Constructor<>()
        .Field("cardType", &AbilitySpeedCurve::cardType)
        .Field("speedCurve", &AbilitySpeedCurve::speedCurve);
}

// Has a commonSpeedCurve where the plain turbo has speedCurve, with abilitiesSpeeds beside it for
// curves tied to particular cards. The damageMultiplier is shared by name with the healing shield.
void AbsorbingTurboAbilityInfo::Describe(engine::TypeBuilder<AbsorbingTurboAbilityInfo>& type) {
    type.Name("AbsorbingTurboAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &AbsorbingTurboAbilityInfo::cooldown)
        .Field("duration", &AbsorbingTurboAbilityInfo::duration)
        .Field("acceleration", &AbsorbingTurboAbilityInfo::acceleration)
        .Field("damageMultiplier", &AbsorbingTurboAbilityInfo::damageMultiplier)
        .Field("commonSpeedCurve", &AbsorbingTurboAbilityInfo::commonSpeedCurve)
        .Field("abilitiesSpeeds", &AbsorbingTurboAbilityInfo::abilitiesSpeeds);
}

// Like the smart rocket it has a waitDrop and no acceleration times, so the rule for rocket times
// does not apply. Its speedMoveAreaDamage is separate from the speed that the rocket base
// registers.
void AtomicRocketAbilityInfo::Describe(engine::TypeBuilder<AtomicRocketAbilityInfo>& type) {
    type.Name("AtomicRocketAbilityInfo")
        .Base<BaseRocketAbilityInfo>()
        .Constructor<>()
        .Field("speedMoveAreaDamage", &AtomicRocketAbilityInfo::speedMoveAreaDamage)
        .Field("waitDrop", &AtomicRocketAbilityInfo::waitDrop);
}

// Flies by the same stages as the plain rocket, but in place of a slowdown and hit curve it has
// freezeAbilitiesSeconds, whose name also gives its unit.
void FrozenRocketAbilityInfo::Describe(engine::TypeBuilder<FrozenRocketAbilityInfo>& type) {
    type.Name("FrozenRocketAbilityInfo")
        .Base<BaseRocketAbilityInfo>()
        .Constructor<>()
        .Field("launchVelocity", &FrozenRocketAbilityInfo::launchVelocity)
        .Field("stopTime", &FrozenRocketAbilityInfo::stopTime)
        .Field("launchTime", &FrozenRocketAbilityInfo::launchTime)
        .Field("accelerateTime", &FrozenRocketAbilityInfo::accelerateTime)
        .Field("accelerateRotateTime", &FrozenRocketAbilityInfo::accelerateRotateTime)
        .Field("freezeAbilitiesSeconds", &FrozenRocketAbilityInfo::freezeAbilitiesSeconds);
    // Its own two acceleration times need the check here, since the rocket base neither has these
    // fields nor a rule for them.
    RuleRocketTimes(type);
}

// The speed here is the beacon's own field; BaseRocketAbilityInfo registers one of the same name,
// but the beacon is not a rocket.
void BeaconAbilityInfo::Describe(engine::TypeBuilder<BeaconAbilityInfo>& type) {
    type.Name("BeaconAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &BeaconAbilityInfo::cooldown)
        .Field("duration", &BeaconAbilityInfo::duration)
        .Field("speed", &BeaconAbilityInfo::speed);
}

// The move has one curve for the way up, one for the way down and a third for the rotation, with
// height and angle as their extent. Where the first gives way to the second is set by upProgress.
void RollAbilityInfo::Describe(engine::TypeBuilder<RollAbilityInfo>& type) {
    type.Name("RollAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &RollAbilityInfo::cooldown)
        .Field("duration", &RollAbilityInfo::duration)
        .Field("height", &RollAbilityInfo::height)
        .Field("angle", &RollAbilityInfo::angle)
        .Field("upProgress", &RollAbilityInfo::upProgress)
        .Field("upCurve", &RollAbilityInfo::upCurve)
        .Field("downCurve", &RollAbilityInfo::downCurve)
        .Field("rotationCurve", &RollAbilityInfo::rotationCurve)
        .Field("droppedAbilities", &RollAbilityInfo::droppedAbilities);
    // With an upProgress of 0.4 and a duration of 1, upCurve covers 0.4 and downCurve the other
    // 0.6.
    RuleUpProgress(type);
}

// The gain is given by energyCount beside a duration; no field here states a rate, and no rule
// keeps the duration above 0, so a division by it needs its own check.
void EnergySpeedUpAbilityInfo::Describe(engine::TypeBuilder<EnergySpeedUpAbilityInfo>& type) {
    type.Name("EnergySpeedUpAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &EnergySpeedUpAbilityInfo::cooldown)
        .Field("duration", &EnergySpeedUpAbilityInfo::duration)
        .Field("energyCount", &EnergySpeedUpAbilityInfo::energyCount);
}

// Shares height, angle and upProgress with the roll, but shapes the two halves with upEase and
// downEase instead of curves. The cost to the jumping car is selfDamageRatio, a ratio and not a
// number of health points as damage is elsewhere.
void BoomJumpAbilityInfo::Describe(engine::TypeBuilder<BoomJumpAbilityInfo>& type) {
    type.Name("BoomJumpAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &BoomJumpAbilityInfo::cooldown)
        .Field("selfDamageRatio", &BoomJumpAbilityInfo::selfDamageRatio)
        .Field("range", &BoomJumpAbilityInfo::range)
        .Field("speed", &BoomJumpAbilityInfo::speed)
        .Field("duration", &BoomJumpAbilityInfo::duration)
        .Field("height", &BoomJumpAbilityInfo::height)
        .Field("angle", &BoomJumpAbilityInfo::angle)
        .Field("upProgress", &BoomJumpAbilityInfo::upProgress)
        .Field("upEase", &BoomJumpAbilityInfo::upEase)
        .Field("downEase", &BoomJumpAbilityInfo::downEase);
    // The jump has the same split of its time as the roll but no common base with it, so the check
    // is attached separately.
    RuleUpProgress(type);
}

// Takes damage, radius and speed from the rocket base and adds the throw: how many grenades, how
// far apart in time, how long they fly and how high. ClusterBombAbilityInfo derives from this
// type, so new fields here reach the cluster bomb as well.
void GrenadeAbilityInfo::Describe(engine::TypeBuilder<GrenadeAbilityInfo>& type) {
    type.Name("GrenadeAbilityInfo")
        .Base<BaseRocketAbilityInfo>()
        .Constructor<>()
        .Field("grenadesCount", &GrenadeAbilityInfo::grenadesCount)
        .Field("flightTime", &GrenadeAbilityInfo::flightTime)
        .Field("delayBetweenGrenades", &GrenadeAbilityInfo::delayBetweenGrenades)
        .Field("peakHeight", &GrenadeAbilityInfo::peakHeight)
        .Field("raiseEase", &GrenadeAbilityInfo::raiseEase);
}

// Has its own fadeDuration apart from the duration of the effect, and no rule compares the two.
// The normalizedCurve and speedScale pair is also found in the smart rocket, and droppedAbilities
// in the roll.
void GhostAbilityInfo::Describe(engine::TypeBuilder<GhostAbilityInfo>& type) {
    type.Name("GhostAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("duration", &GhostAbilityInfo::duration)
        .Field("cooldown", &GhostAbilityInfo::cooldown)
        .Field("normalizedCurve", &GhostAbilityInfo::normalizedCurve)
        .Field("speedScale", &GhostAbilityInfo::speedScale)
        .Field("opacity", &GhostAbilityInfo::opacity)
        .Field("droppedAbilities", &GhostAbilityInfo::droppedAbilities)
        .Field("fadeDuration", &GhostAbilityInfo::fadeDuration);
}

// There is no duration, so the data describes a single repair and not a healing over time like
// that of regeneration.
void QuickRepairAbilityInfo::Describe(engine::TypeBuilder<QuickRepairAbilityInfo>& type) {
    type.Name("QuickRepairAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &QuickRepairAbilityInfo::cooldown)
        .Field("repair", &QuickRepairAbilityInfo::repair);
}

void OverdriveAbilityInfo::Describe(engine::TypeBuilder<OverdriveAbilityInfo>& type) {
    type.Name("OverdriveAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &OverdriveAbilityInfo::cooldown)
        .Field("damageReduction", &OverdriveAbilityInfo::damageReduction)
        .Field("duration", &OverdriveAbilityInfo::duration)
        .Field("speedCurve", &OverdriveAbilityInfo::speedCurve);
    // The limit itself is refused: 0.25 leaves three quarters of the damage and 0.99 still leaves
    // a hundredth, but 1 would leave nothing.
    type.Rule([](const OverdriveAbilityInfo& info, engine::RuleSink& sink) {
        // At a whole share or more its car would take no damage for the rest of the race.
        if (info.damageReduction >= 1) sink.Fail("damageReduction", "must be below 1");
    });
}

// Joins the values of an absorbing shield to those of a blast: damage, radiusBang, hitImpulse and
// torque. The last three and slowDownSpeedCurve have the same names as in self-destruction, but
// there is no time for preparation here.
void OverchargedShieldAbilityInfo::Describe(engine::TypeBuilder<OverchargedShieldAbilityInfo>& type) {
    type.Name("OverchargedShieldAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &OverchargedShieldAbilityInfo::cooldown)
        .Field("duration", &OverchargedShieldAbilityInfo::duration)
        .Field("absorbingAmount", &OverchargedShieldAbilityInfo::absorbingAmount)
        .Field("damage", &OverchargedShieldAbilityInfo::damage)
        .Field("slowDownSpeedCurve", &OverchargedShieldAbilityInfo::slowDownSpeedCurve)
        .Field("hitImpulse", &OverchargedShieldAbilityInfo::hitImpulse)
        .Field("torque", &OverchargedShieldAbilityInfo::torque)
        .Field("radiusBang", &OverchargedShieldAbilityInfo::radiusBang);
}

// A chainDelay separates the strikes in time and radius gives a distance, but no field sets the
// number of strikes. The impulse is called hitImpulseValue here, while the turbo slam and the
// shields' blast use hitImpulse.
void ChainStrikeAbilityInfo::Describe(engine::TypeBuilder<ChainStrikeAbilityInfo>& type) {
    type.Name("ChainStrikeAbilityInfo")
        .Base<AbilityInfo>()
        .Constructor<>()
        .Field("cooldown", &ChainStrikeAbilityInfo::cooldown)
        .Field("damage", &ChainStrikeAbilityInfo::damage)
        .Field("radius", &ChainStrikeAbilityInfo::radius)
        .Field("chainDelay", &ChainStrikeAbilityInfo::chainDelay)
        .Field("hitImpulseValue", &ChainStrikeAbilityInfo::hitImpulseValue)
        .Field("shotSpeed", &ChainStrikeAbilityInfo::shotSpeed);
}

// Damage, damage radius and speed come from the rocket base. This adds the spacing of the strike,
// in distance with distanceStep and in time with launchDelay, but no number of rockets.
void AirStrikeAbilityInfo::Describe(engine::TypeBuilder<AirStrikeAbilityInfo>& type) {
    type.Name("AirStrikeAbilityInfo")
        .Base<BaseRocketAbilityInfo>()
        .Constructor<>()
        .Field("distanceStep", &AirStrikeAbilityInfo::distanceStep)
        .Field("launchDelay", &AirStrikeAbilityInfo::launchDelay);
}

// Flight time, peak height and the delay between grenades are registered by the grenade
// description, and damage one level further up by the rocket base.
void ClusterBombAbilityInfo::Describe(engine::TypeBuilder<ClusterBombAbilityInfo>& type) {
    type.Name("ClusterBombAbilityInfo")
        .Base<GrenadeAbilityInfo>()
        .Constructor<>()
        .Field("countGrenadeInRow", &ClusterBombAbilityInfo::countGrenadeInRow)
        .Field("countLaunchesGrenades", &ClusterBombAbilityInfo::countLaunchesGrenades)
        .Field("distanceBetweenGrenades", &ClusterBombAbilityInfo::distanceBetweenGrenades);
    // The volley throws grenadesCount grenades; the designer sets the rows and launches and the count follows.
    type.Rule([](const ClusterBombAbilityInfo& info, engine::RuleSink& sink) {
        // Rows of 3 thrown in 4 launches need a grenadesCount of 12. The info is const here, so a
        // different count is reported and not corrected. The failure names an inherited field, as
        // grenadesCount is registered by GrenadeAbilityInfo.
        if (info.grenadesCount != info.countGrenadeInRow * info.countLaunchesGrenades) {
            sink.Fail("grenadesCount", "must be countGrenadeInRow times countLaunchesGrenades (" +
                                           std::to_string(info.countGrenadeInRow * info.countLaunchesGrenades) + ")");
        }
    });
}

}  // namespace game
