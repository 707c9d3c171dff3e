/*
 * Describes to the type system how a bot preset is laid out: general timing data plus a list of
 * behaviours, each holding tuning records for the abilities. Conditions that several abilities
 * weigh alike sit in small base records, which the ability records name with Base and do not list
 * again. Every description gives a registered name, a constructor without arguments and the fields
 * by name. One rule at the end checks that a behaviour's ability is a known card type. Nothing
 * here weighs or chooses an action; these are the numbers for code that does.
 */
#include "game/data/bot/bot_preset.h"

#include <algorithm>
#include <string>

#include "engine/types/type_builder.h"
#include "game/data/cards/cards_data.h"

namespace game {

// The string and the member pointer of a field are separate things: renaming the member in C++
// leaves the registered name as it was. Throughout these descriptions the two are spelled alike,
// so a rename has to touch both, along with any content that uses the old name.
void BotGeneralData::Describe(engine::TypeBuilder<BotGeneralData>& type) {
    type.Name("BotGeneralData")
        .Constructor<>()
        .Field("solveToUseDelay", &BotGeneralData::solveToUseDelay)
        .Field("useToSolveDelay", &BotGeneralData::useToSolveDelay)
        .Field("incorrectActionRatio", &BotGeneralData::incorrectActionRatio);
}

// A shared base, not an ability of its own. The shield threat, boom jump, flash, ghost, harpoon,
// slowdown and turbo records take it in, so a field added here appears in all of them and in the
// records derived from the shield threats.
void BotBehaviourData::CloseGrenadeTerm::Describe(engine::TypeBuilder<CloseGrenadeTerm>& type) {
    type.Name("BotBehaviourData.CloseGrenadeTerm")
        .Constructor<>()
        .Field("closestGrenadePlusWeight", &CloseGrenadeTerm::closestGrenadePlusWeight)
        .Field("closestGrenadeMaxDistance", &CloseGrenadeTerm::closestGrenadeMaxDistance);
}

// The second shared base. Most records that use it pair it with CloseGrenadeTerm, but the
// self-destruction, shield and turbo slam records take it alone. Its two fields are a weight and
// the critical distance that belongs to it.
void BotBehaviourData::AtomicRocketTerm::Describe(engine::TypeBuilder<AtomicRocketTerm>& type) {
    type.Name("BotBehaviourData.AtomicRocketTerm")
        .Constructor<>()
        .Field("criticalDistanceAtomicRocketWeight", &AtomicRocketTerm::criticalDistanceAtomicRocketWeight)
        .Field("criticalDistanceAtomicRocketValue", &AtomicRocketTerm::criticalDistanceAtomicRocketValue);
}

// The common list of threats for the shield-like abilities. It has two bases, which lie at
// different addresses inside the object, so both have to be declared for their fields to be found.
// The rocket group's critical distance has a switch, watchesForCriticalDistanceRocketGroup, beside
// its weight and value; the other distances here have no such switch.
void BotBehaviourData::ShieldThreatData::Describe(engine::TypeBuilder<ShieldThreatData>& type) {
    type.Name("BotBehaviourData.ShieldThreatData")
        .Base<CloseGrenadeTerm>()
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("targetingRocketGroupWeight", &ShieldThreatData::targetingRocketGroupWeight)
        .Field("watchesForCriticalDistanceRocketGroup", &ShieldThreatData::watchesForCriticalDistanceRocketGroup)
        .Field("criticalDistanceRocketGroupWeight", &ShieldThreatData::criticalDistanceRocketGroupWeight)
        .Field("criticalDistanceRocketGroupValue", &ShieldThreatData::criticalDistanceRocketGroupValue)
        .Field("targetingSmartRocketsWeight", &ShieldThreatData::targetingSmartRocketsWeight)
        .Field("frontMinePlusWeight", &ShieldThreatData::frontMinePlusWeight)
        .Field("frontMineMaxDistance", &ShieldThreatData::frontMineMaxDistance)
        .Field("backFlamethrowerWeight", &ShieldThreatData::backFlamethrowerWeight)
        .Field("backFlamethrowerMaxDistance", &ShieldThreatData::backFlamethrowerMaxDistance)
        .Field("targetingDroneWeight", &ShieldThreatData::targetingDroneWeight)
        .Field("canUsedWithSelfDestructionWeight", &ShieldThreatData::canUsedWithSelfDestructionWeight);
}

// Adds a single weight, for other shields being in use, to the whole of ShieldThreatData. Records
// that need the threats without that weight, as OverchargedShieldData does, derive from
// ShieldThreatData directly.
void BotBehaviourData::ExclusiveShieldThreatData::Describe(engine::TypeBuilder<ExclusiveShieldThreatData>& type) {
    type.Name("BotBehaviourData.ExclusiveShieldThreatData")
        .Base<ShieldThreatData>()
        .Constructor<>()
        .Field("usedOtherShieldsAbilityWeight", &ExclusiveShieldThreatData::usedOtherShieldsAbilityWeight);
}

// Three levels deep: the grenade and atomic rocket terms come from ShieldThreatData's bases, the
// other threats from ShieldThreatData, and the weight for other shields from
// ExclusiveShieldThreatData. Only the self-destruction pair is listed here, because the other
// shield threat records do not all have it.
void BotBehaviourData::AbsorbingShieldData::Describe(engine::TypeBuilder<AbsorbingShieldData>& type) {
    type.Name("BotBehaviourData.AbsorbingShieldData")
        .Base<ExclusiveShieldThreatData>()
        .Constructor<>()
        .Field("selfDestructionInRadiusWeight", &AbsorbingShieldData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &AbsorbingShieldData::selfDestructionMaxDistance);
}

// Has no fields of its own, yet it is a distinct type with its own registered name, so its content
// is kept apart from the healing shield's, which has the same layout.
void BotBehaviourData::AbsorbingTurboData::Describe(engine::TypeBuilder<AbsorbingTurboData>& type) {
    type.Name("BotBehaviourData.AbsorbingTurboData").Base<ExclusiveShieldThreatData>().Constructor<>();
}

// The back enemy weight comes with a distance limit, but the weight for enemies that would be
// killed has none in this record, unlike the matching pair in ClusterBombData.
void BotBehaviourData::AirStrikeData::Describe(engine::TypeBuilder<AirStrikeData>& type) {
    type.Name("BotBehaviourData.AirStrikeData")
        .Constructor<>()
        .Field("backEnemyStackableWeight", &AirStrikeData::backEnemyStackableWeight)
        .Field("backEnemyMaxDistance", &AirStrikeData::backEnemyMaxDistance)
        .Field("closeEnemiesKillStackableWeight", &AirStrikeData::closeEnemiesKillStackableWeight)
        .Field("onFirstPlaceWeight", &AirStrikeData::onFirstPlaceWeight);
}

// Holds separate weights for being first and for not being first, so the two cases are tuned
// independently and neither is derived from the other. It does not use AtomicRocketTerm, which
// belongs to abilities that answer an incoming atomic rocket.
void BotBehaviourData::AtomicRocketData::Describe(engine::TypeBuilder<AtomicRocketData>& type) {
    type.Name("BotBehaviourData.AtomicRocketData")
        .Constructor<>()
        .Field("notOnTheFirstPlaceWeight", &AtomicRocketData::notOnTheFirstPlaceWeight)
        .Field("targeWillKillWeight", &AtomicRocketData::targeWillKillWeight)
        .Field("onTheFirstPlaceWeight", &AtomicRocketData::onTheFirstPlaceWeight);
}

// The low health weight goes with its own trigger value. The field names begin with
// lowHealthTarget, which sets them apart from the lowHealthWeight fields of the ghost, overdrive,
// quick repair and regeneration records; the names are not interchangeable in content.
void BotBehaviourData::BeaconData::Describe(engine::TypeBuilder<BeaconData>& type) {
    type.Name("BotBehaviourData.BeaconData")
        .Constructor<>()
        .Field("lowHealthTargetWeight", &BeaconData::lowHealthTargetWeight)
        .Field("lowHealthTargetPercentageTriggerValue", &BeaconData::lowHealthTargetPercentageTriggerValue)
        .Field("noFirstPlaceWeight", &BeaconData::noFirstPlaceWeight)
        .Field("aliveOneEnemyWeight", &BeaconData::aliveOneEnemyWeight);
}

// Combines both shared terms with its own list of dangers. Mines and spikes share one weight and
// one distance here, where the shield records have a pair for mines alone. The flamethrower pair
// is a critical distance and its weight, not the back flamethrower pair found in the flash,
// harpoon and turbo records.
void BotBehaviourData::BoomJumpData::Describe(engine::TypeBuilder<BoomJumpData>& type) {
    type.Name("BotBehaviourData.BoomJumpData")
        .Base<CloseGrenadeTerm>()
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("frontMineOrSpikesWeight", &BoomJumpData::frontMineOrSpikesWeight)
        .Field("frontMineOrSpikesMaxDistance", &BoomJumpData::frontMineOrSpikesMaxDistance)
        .Field("criticalDistanceFlamethrowerWeight", &BoomJumpData::criticalDistanceFlamethrowerWeight)
        .Field("criticalDistanceFlamethrowertValue", &BoomJumpData::criticalDistanceFlamethrowertValue)
        .Field("targetingDroneWeight", &BoomJumpData::targetingDroneWeight)
        .Field("selfDestructionInRadiusWeight", &BoomJumpData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &BoomJumpData::selfDestructionMaxDistance)
        .Field("notOnTheFirstPlaceWeight", &BoomJumpData::notOnTheFirstPlaceWeight)
        .Field("willDieWeight", &BoomJumpData::willDieWeight);
}

// Lists the weight and remaining time of an elapsing enemy shield itself and does not derive from
// EnemyShieldWatchData, so there is no switch for that condition here. A change to the fields of
// that base does not reach this record.
void BotBehaviourData::ChainStrikeData::Describe(engine::TypeBuilder<ChainStrikeData>& type) {
    type.Name("BotBehaviourData.ChainStrikeData")
        .Constructor<>()
        .Field("closeEnemyStackableWeight", &ChainStrikeData::closeEnemyStackableWeight)
        .Field("closeEnemyMaxDistance", &ChainStrikeData::closeEnemyMaxDistance)
        .Field("enemyElapsingShieldWeight", &ChainStrikeData::enemyElapsingShieldWeight)
        .Field("enemyElapsingShieldTimeRemaining", &ChainStrikeData::enemyElapsingShieldTimeRemaining)
        .Field("targetKilledChainStrikeWeight", &ChainStrikeData::targetKilledChainStrikeWeight)
        .Field("onFirstPlaceWeight", &ChainStrikeData::onFirstPlaceWeight)
        .Field("targetUsesShieldsWeight", &ChainStrikeData::targetUsesShieldsWeight);
}

// Each condition is a pair: a stackable weight with a distance, or with a remaining time in the
// case of the elapsing shield. The three distances are separate, so the range for close enemies
// can differ from the range for kills and from the one for shielded enemies.
void BotBehaviourData::ClusterBombData::Describe(engine::TypeBuilder<ClusterBombData>& type) {
    type.Name("BotBehaviourData.ClusterBombData")
        .Constructor<>()
        .Field("closeEnemyStackableWeight", &ClusterBombData::closeEnemyStackableWeight)
        .Field("closeEnemyMaxDistance", &ClusterBombData::closeEnemyMaxDistance)
        .Field("enemyElapsingShieldStackableWeight", &ClusterBombData::enemyElapsingShieldStackableWeight)
        .Field("enemyElapsingShieldTimeRemaining", &ClusterBombData::enemyElapsingShieldTimeRemaining)
        .Field("closeEnemiesKillStackableWeight", &ClusterBombData::closeEnemiesKillStackableWeight)
        .Field("closeEnemiesKillMaxDistance", &ClusterBombData::closeEnemiesKillMaxDistance)
        .Field("closeEnemyUsesShieldsStackableWeight", &ClusterBombData::closeEnemyUsesShieldsStackableWeight)
        .Field("closeEnemyUsesShieldsMaxDistance", &ClusterBombData::closeEnemyUsesShieldsMaxDistance);
}

// Three of the conditions, a close enemy, a close ghost and close cars with shields, each have
// their own maximum distance. The harpoon hook weight has none, as it concerns being targeted and
// not a range.
void BotBehaviourData::DroneData::Describe(engine::TypeBuilder<DroneData>& type) {
    type.Name("BotBehaviourData.DroneData")
        .Constructor<>()
        .Field("closeEnemyStackableWeight", &DroneData::closeEnemyStackableWeight)
        .Field("closeEnemyMaxDistance", &DroneData::closeEnemyMaxDistance)
        .Field("targetingHarpoonHookWeight", &DroneData::targetingHarpoonHookWeight)
        .Field("closeEnemyUsesGhostWeight", &DroneData::closeEnemyUsesGhostWeight)
        .Field("closeEnemyUsesGhostMaxDistance", &DroneData::closeEnemyUsesGhostMaxDistance)
        .Field("closeCarsHasShieldsWeight", &DroneData::closeCarsHasShieldsWeight)
        .Field("closeCarsHasShieldsMaxDistance", &DroneData::closeCarsHasShieldsMaxDistance);
}

// The largest of the records without a base. It describes its own grouping of threats, with plus
// weights for the drone, rocket, self-destruction, flamethrower and atomic rocket conditions, and
// plain weights for nearby cars with shields or ghost. The atomic rocket pair has its own names,
// distanceAtomicRocketPlusWeight and distanceAtomicRocketValue, so it is not covered by
// AtomicRocketTerm.
void BotBehaviourData::EmpData::Describe(engine::TypeBuilder<EmpData>& type) {
    type.Name("BotBehaviourData.EmpData")
        .Constructor<>()
        .Field("targetingDronePlusWeight", &EmpData::targetingDronePlusWeight)
        .Field("criticalDistanceRocketPlusWeight", &EmpData::criticalDistanceRocketPlusWeight)
        .Field("criticalDistanceRocketValue", &EmpData::criticalDistanceRocketValue)
        .Field("selfDestructionInRadiusPlusWeight", &EmpData::selfDestructionInRadiusPlusWeight)
        .Field("selfDestructionMaxDistance", &EmpData::selfDestructionMaxDistance)
        .Field("backFlamethrowerPlusWeight", &EmpData::backFlamethrowerPlusWeight)
        .Field("backFlamethrowerMaxDistance", &EmpData::backFlamethrowerMaxDistance)
        .Field("distanceAtomicRocketPlusWeight", &EmpData::distanceAtomicRocketPlusWeight)
        .Field("distanceAtomicRocketValue", &EmpData::distanceAtomicRocketValue)
        .Field("closeCarHasShieldsWeight", &EmpData::closeCarHasShieldsWeight)
        .Field("closeCarHasShieldsMaxDistance", &EmpData::closeCarHasShieldsMaxDistance)
        .Field("closeCarHasGhostWeight", &EmpData::closeCarHasGhostWeight)
        .Field("closeCarHasGhostMaxDistance", &EmpData::closeCarHasGhostMaxDistance)
        .Field("surroundingAbilitiesPlusWeight", &EmpData::surroundingAbilitiesPlusWeight);
}

// Three weights, each followed by the value it is compared with. Low and high energy have separate
// thresholds, so a band between them can be left where neither weight is meant to count.
void BotBehaviourData::EnergySpeedUpData::Describe(engine::TypeBuilder<EnergySpeedUpData>& type) {
    type.Name("BotBehaviourData.EnergySpeedUpData")
        .Constructor<>()
        .Field("lessEnergyWeight", &EnergySpeedUpData::lessEnergyWeight)
        .Field("lessEnergyValue", &EnergySpeedUpData::lessEnergyValue)
        .Field("percentagePassedPathWeight", &EnergySpeedUpData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &EnergySpeedUpData::percentagePassedPathValue)
        .Field("moreEnergyWeight", &EnergySpeedUpData::moreEnergyWeight)
        .Field("moreEnergyValue", &EnergySpeedUpData::moreEnergyValue);
}

// Only the front enemy condition carries a distance. The harpoon field is
// hasTargetHarpoonHookWeight, as in RollData, while the drone, mine, spikes and turbo records use
// targetingHarpoonHookWeight; content has to use the name of the record it fills.
void BotBehaviourData::FlamethrowerData::Describe(engine::TypeBuilder<FlamethrowerData>& type) {
    type.Name("BotBehaviourData.FlamethrowerData")
        .Constructor<>()
        .Field("frontEnemyStackableWeight", &FlamethrowerData::frontEnemyStackableWeight)
        .Field("frontEnemyMaxDistance", &FlamethrowerData::frontEnemyMaxDistance)
        .Field("hasTargetHarpoonHookWeight", &FlamethrowerData::hasTargetHarpoonHookWeight)
        .Field("frontEnemyHasFrozenEffectWeight", &FlamethrowerData::frontEnemyHasFrozenEffectWeight)
        .Field("onFirstPlaceWeight", &FlamethrowerData::onFirstPlaceWeight)
        .Field("onFrontCarsHasShieldsStackableWeight", &FlamethrowerData::onFrontCarsHasShieldsStackableWeight);
}

// Draws on both shared terms and adds weights for places, obstacles, pursuers and the share of the
// path already passed. First place and not first place are two fields, so one can be changed
// without moving the other. Mines and spikes share a pair here, as they do in BoomJumpData and
// RollData.
void BotBehaviourData::FlashData::Describe(engine::TypeBuilder<FlashData>& type) {
    type.Name("BotBehaviourData.FlashData")
        .Base<CloseGrenadeTerm>()
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("onFirstPlaceWeight", &FlashData::onFirstPlaceWeight)
        .Field("frontMineOrSpikesWeight", &FlashData::frontMineOrSpikesWeight)
        .Field("frontMineOrSpikesMaxDistance", &FlashData::frontMineOrSpikesMaxDistance)
        .Field("notOnTheFirstPlaceWeight", &FlashData::notOnTheFirstPlaceWeight)
        .Field("targetingHarpoonHookWeight", &FlashData::targetingHarpoonHookWeight)
        .Field("backFlamethrowerWeight", &FlashData::backFlamethrowerWeight)
        .Field("backFlamethrowerMaxDistance", &FlashData::backFlamethrowerMaxDistance)
        .Field("selfDestructionInRadiusWeight", &FlashData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &FlashData::selfDestructionMaxDistance)
        .Field("percentagePassedPathWeight", &FlashData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &FlashData::percentagePassedPathValue)
        .Field("frontRargetUsesDroneWeight", &FlashData::frontRargetUsesDroneWeight)
        .Field("frontTargetUsesSelfDestructionWeight", &FlashData::frontTargetUsesSelfDestructionWeight);
}

// The shared base of the frozen rocket, grenade, rocket and smart rocket records. The switch comes
// with the weight and the remaining time so that a record can carry the condition and still leave
// it off, without relying on a weight of zero.
void BotBehaviourData::EnemyShieldWatchData::Describe(engine::TypeBuilder<EnemyShieldWatchData>& type) {
    type.Name("BotBehaviourData.EnemyShieldWatchData")
        .Constructor<>()
        .Field("watchesForEnemyElapsingShield", &EnemyShieldWatchData::watchesForEnemyElapsingShield)
        .Field("enemyElapsingShieldWeight", &EnemyShieldWatchData::enemyElapsingShieldWeight)
        .Field("enemyElapsingShieldTimeRemaining", &EnemyShieldWatchData::enemyElapsingShieldTimeRemaining);
}

// One weight covers three states at once, a car using neither shields nor roll nor ghost, so they
// cannot be tuned apart here. The elapsing shield fields come from the base.
void BotBehaviourData::FrozenRocketData::Describe(engine::TypeBuilder<FrozenRocketData>& type) {
    type.Name("BotBehaviourData.FrozenRocketData")
        .Base<EnemyShieldWatchData>()
        .Constructor<>()
        .Field("otherCarNotUsesShieldsOrRollOrGhostWeight",
               &FrozenRocketData::otherCarNotUsesShieldsOrRollOrGhostWeight);
}

// Takes the close grenade term without the atomic rocket term, the only record here to do so. Low
// health is given as a weight and the percentage that triggers it.
void BotBehaviourData::GhostData::Describe(engine::TypeBuilder<GhostData>& type) {
    type.Name("BotBehaviourData.GhostData")
        .Base<CloseGrenadeTerm>()
        .Constructor<>()
        .Field("lowHealthWeight", &GhostData::lowHealthWeight)
        .Field("lowHealthPercentageTriggerValue", &GhostData::lowHealthPercentageTriggerValue)
        .Field("targetingDronePlusWeight", &GhostData::targetingDronePlusWeight);
}

// Needs just the kill weight on top of the enemy shield watch. This is the ability's own record;
// the danger of grenades from others is described by CloseGrenadeTerm.
void BotBehaviourData::GrenadeData::Describe(engine::TypeBuilder<GrenadeData>& type) {
    type.Name("BotBehaviourData.GrenadeData")
        .Base<EnemyShieldWatchData>()
        .Constructor<>()
        .Field("grenadesKillTargetWeight", &GrenadeData::grenadesKillTargetWeight);
}

// Mixes reasons to pull forward with dangers to escape, so it uses both shared terms. Spikes in
// front have a pair of their own with no mention of mines. The front enemies pair for the atomic
// rocket is separate from the critical distance in AtomicRocketTerm, and both can be set in the
// same record.
void BotBehaviourData::HarpoonData::Describe(engine::TypeBuilder<HarpoonData>& type) {
    type.Name("BotBehaviourData.HarpoonData")
        .Base<CloseGrenadeTerm>()
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("frontSpikesWeight", &HarpoonData::frontSpikesWeight)
        .Field("frontSpikesMaxDistance", &HarpoonData::frontSpikesMaxDistance)
        .Field("backFlamethrowerWeight", &HarpoonData::backFlamethrowerWeight)
        .Field("backFlamethrowerMaxDistance", &HarpoonData::backFlamethrowerMaxDistance)
        .Field("targetingDroneWeight", &HarpoonData::targetingDroneWeight)
        .Field("targetingHarpoonHookWeight", &HarpoonData::targetingHarpoonHookWeight)
        .Field("percentagePassedPathWeight", &HarpoonData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &HarpoonData::percentagePassedPathValue)
        .Field("lengthRopeShorterTargeWeight", &HarpoonData::lengthRopeShorterTargeWeight)
        .Field("onFirstPlaceWeight", &HarpoonData::onFirstPlaceWeight)
        .Field("frontEnemiesOnRadiusAtomicRocketWeight", &HarpoonData::frontEnemiesOnRadiusAtomicRocketWeight)
        .Field("frontEnemiesOnRadiusAtomicRocketMaxDistance", &HarpoonData::frontEnemiesOnRadiusAtomicRocketMaxDistance)
        .Field("selfDestructionInRadiusWeight", &HarpoonData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &HarpoonData::selfDestructionMaxDistance);
}

// Everything it has is inherited: the shield threats and the weight for other shields. A field
// that only the healing shield needs belongs here and not in ExclusiveShieldThreatData, where the
// absorbing shield and absorbing turbo would get it too.
void BotBehaviourData::HealingShieldData::Describe(engine::TypeBuilder<HealingShieldData>& type) {
    type.Name("BotBehaviourData.HealingShieldData").Base<ExclusiveShieldThreatData>().Constructor<>();
}

// Works with weights alone and holds no distance or threshold, so any limit on how far back an
// enemy may be cannot be set through this record. An enemy behind and an unshielded enemy behind
// are weighed by two separate fields.
void BotBehaviourData::MineData::Describe(engine::TypeBuilder<MineData>& type) {
    type.Name("BotBehaviourData.MineData")
        .Constructor<>()
        .Field("backEnemyWeight", &MineData::backEnemyWeight)
        .Field("backEnemyNotShieldedWeight", &MineData::backEnemyNotShieldedWeight)
        .Field("onFirstPlaceWeight", &MineData::onFirstPlaceWeight)
        .Field("targetingHarpoonHookWeight", &MineData::targetingHarpoonHookWeight)
        .Field("targetKillWeight", &MineData::targetKillWeight)
        .Field("onLostPlaceWeight", &MineData::onLostPlaceWeight);
}

// Derives from ShieldThreatData and not from ExclusiveShieldThreatData, because its own weight
// covers other shields or ghost together. Close enemies and the check that none are near use two
// different distances, closeEnemyMaxDistance and closestEnemiesCheckMaxDistance, so changing one
// leaves the other as it is.
void BotBehaviourData::OverchargedShieldData::Describe(engine::TypeBuilder<OverchargedShieldData>& type) {
    type.Name("BotBehaviourData.OverchargedShieldData")
        .Base<ShieldThreatData>()
        .Constructor<>()
        .Field("selfDestructionInRadiusWeight", &OverchargedShieldData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &OverchargedShieldData::selfDestructionMaxDistance)
        .Field("closeEnemyStackableWeight", &OverchargedShieldData::closeEnemyStackableWeight)
        .Field("closeEnemyMaxDistance", &OverchargedShieldData::closeEnemyMaxDistance)
        .Field("usedOtherShieldsOrGhostAbilitiesWeight", &OverchargedShieldData::usedOtherShieldsOrGhostAbilitiesWeight)
        .Field("noClosestEnemies", &OverchargedShieldData::noClosestEnemies)
        .Field("closestEnemiesCheckMaxDistance", &OverchargedShieldData::closestEnemiesCheckMaxDistance);
}

// Keeps its own usedOtherShieldsAbilityWeight, the same name as in ExclusiveShieldThreatData,
// without taking in the shield threats. The path and low health conditions each pair a weight with
// the value that triggers it.
void BotBehaviourData::OverdriveData::Describe(engine::TypeBuilder<OverdriveData>& type) {
    type.Name("BotBehaviourData.OverdriveData")
        .Constructor<>()
        .Field("forwardCarWeight", &OverdriveData::forwardCarWeight)
        .Field("usedOtherShieldsAbilityWeight", &OverdriveData::usedOtherShieldsAbilityWeight)
        .Field("onFirstPlaceWeight", &OverdriveData::onFirstPlaceWeight)
        .Field("percentagePassedPathWeight", &OverdriveData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &OverdriveData::percentagePassedPathValue)
        .Field("lowHealthWeight", &OverdriveData::lowHealthWeight)
        .Field("lowHealthPercentageTriggerValue", &OverdriveData::lowHealthPercentageTriggerValue);
}

// Low and high health are two conditions with a threshold each, so both ends of the health range
// can be weighed. The front mine pair has the same names as in ShieldThreatData but is a separate
// copy.
void BotBehaviourData::QuickRepairData::Describe(engine::TypeBuilder<QuickRepairData>& type) {
    type.Name("BotBehaviourData.QuickRepairData")
        .Constructor<>()
        .Field("lowHealthWeight", &QuickRepairData::lowHealthWeight)
        .Field("lowHealthPercentageTriggerValue", &QuickRepairData::lowHealthPercentageTriggerValue)
        .Field("frontMinePlusWeight", &QuickRepairData::frontMinePlusWeight)
        .Field("frontMineMaxDistance", &QuickRepairData::frontMineMaxDistance)
        .Field("hasTargetingKillerRocketWeight", &QuickRepairData::hasTargetingKillerRocketWeight)
        .Field("highHealthWeight", &QuickRepairData::highHealthWeight)
        .Field("highHealthPercentageTriggerValue", &QuickRepairData::highHealthPercentageTriggerValue);
}

// Close to QuickRepairData but not interchangeable with it: the mine pair here is about a mine
// that kills, the targeting weight is not limited to rockets, and there is no high health
// condition.
void BotBehaviourData::RegenerationData::Describe(engine::TypeBuilder<RegenerationData>& type) {
    type.Name("BotBehaviourData.RegenerationData")
        .Constructor<>()
        .Field("lowHealthWeight", &RegenerationData::lowHealthWeight)
        .Field("lowHealthPercentageTriggerValue", &RegenerationData::lowHealthPercentageTriggerValue)
        .Field("frontMineKillWeight", &RegenerationData::frontMineKillWeight)
        .Field("frontMineKillMaxDistance", &RegenerationData::frontMineKillMaxDistance)
        .Field("hasTargetingKillerWeight", &RegenerationData::hasTargetingKillerWeight);
}

// Shields on the target have one weight, and roll or ghost share another. An elapsing shield is a
// third condition and comes from the base, so all three can be set side by side.
void BotBehaviourData::RocketData::Describe(engine::TypeBuilder<RocketData>& type) {
    type.Name("BotBehaviourData.RocketData")
        .Base<EnemyShieldWatchData>()
        .Constructor<>()
        .Field("targetKilledRocketWeight", &RocketData::targetKilledRocketWeight)
        .Field("targetUsesShieldsWeight", &RocketData::targetUsesShieldsWeight)
        .Field("targetUsesRollOrGhostWeight", &RocketData::targetUsesRollOrGhostWeight);
}

// Two weights and no range or switch: targets under a beacon, and a target that would be killed.
void BotBehaviourData::RocketSwarmData::Describe(engine::TypeBuilder<RocketSwarmData>& type) {
    type.Name("BotBehaviourData.RocketSwarmData")
        .Constructor<>()
        .Field("targetsUnderBeaconWeight", &RocketSwarmData::targetsUnderBeaconWeight)
        .Field("targetWillBeKillWeight", &RocketSwarmData::targetWillBeKillWeight);
}

// The four rocket group fields, including the switch, repeat those of ShieldThreatData by name, as
// this record does not derive from it. A change to that group there has to be made here and in
// ShieldData as well if they are to stay alike.
void BotBehaviourData::RollData::Describe(engine::TypeBuilder<RollData>& type) {
    type.Name("BotBehaviourData.RollData")
        .Constructor<>()
        .Field("targetingRocketGroupWeight", &RollData::targetingRocketGroupWeight)
        .Field("watchesForCriticalDistanceRocketGroup", &RollData::watchesForCriticalDistanceRocketGroup)
        .Field("criticalDistanceRocketGroupWeight", &RollData::criticalDistanceRocketGroupWeight)
        .Field("criticalDistanceRocketGroupValue", &RollData::criticalDistanceRocketGroupValue)
        .Field("hasTargetingBeaconWeight", &RollData::hasTargetingBeaconWeight)
        .Field("hasTargetHarpoonHookWeight", &RollData::hasTargetHarpoonHookWeight)
        .Field("frontMineOrSpikesWeight", &RollData::frontMineOrSpikesWeight)
        .Field("frontMineOrSpikesMaxDistance", &RollData::frontMineOrSpikesMaxDistance)
        .Field("usedOtherShieldsAbilityWeight", &RollData::usedOtherShieldsAbilityWeight);
}

// Takes only the atomic rocket term. Close enemies, enemies that would be killed, enemies with
// shields and the absence of enemies each have their own distance, so the four ranges are set
// apart from one another. The flamethrower fields are named as in BoomJumpData.
void BotBehaviourData::SelfDestructionData::Describe(engine::TypeBuilder<SelfDestructionData>& type) {
    type.Name("BotBehaviourData.SelfDestructionData")
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("closeEnemyStackableWeight", &SelfDestructionData::closeEnemyStackableWeight)
        .Field("closeEnemyMaxDistance", &SelfDestructionData::closeEnemyMaxDistance)
        .Field("isTankWeight", &SelfDestructionData::isTankWeight)
        .Field("closeEnemiesKillStackableWeight", &SelfDestructionData::closeEnemiesKillStackableWeight)
        .Field("closeEnemiesKillMaxDistance", &SelfDestructionData::closeEnemiesKillMaxDistance)
        .Field("usesShieldsWeight", &SelfDestructionData::usesShieldsWeight)
        .Field("willDieWeight", &SelfDestructionData::willDieWeight)
        .Field("closeEnemyUsuesShieldsStackableWeight", &SelfDestructionData::closeEnemyUsuesShieldsStackableWeight)
        .Field("closeEnemyUsuesShieldsMaxDistance", &SelfDestructionData::closeEnemyUsuesShieldsMaxDistance)
        .Field("criticalDistanceFlamethrowerWeight", &SelfDestructionData::criticalDistanceFlamethrowerWeight)
        .Field("criticalDistanceFlamethrowertValue", &SelfDestructionData::criticalDistanceFlamethrowertValue)
        .Field("targetingDroneWeight", &SelfDestructionData::targetingDroneWeight)
        .Field("noCloseEnemyWeight", &SelfDestructionData::noCloseEnemyWeight)
        .Field("noCloseEnemyMaxDistance", &SelfDestructionData::noCloseEnemyMaxDistance);
}

// Despite its likeness to ShieldThreatData it does not derive from it, so fields added there do
// not reach it. Its grenade condition is a weight with a critical distance of its own in place of
// CloseGrenadeTerm, which leaves AtomicRocketTerm as the only base. The self-destruction pair and
// the weight for other shields are listed here directly.
void BotBehaviourData::ShieldData::Describe(engine::TypeBuilder<ShieldData>& type) {
    type.Name("BotBehaviourData.ShieldData")
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("targetingRocketGroupWeight", &ShieldData::targetingRocketGroupWeight)
        .Field("watchesForCriticalDistanceRocketGroup", &ShieldData::watchesForCriticalDistanceRocketGroup)
        .Field("criticalDistanceRocketGroupWeight", &ShieldData::criticalDistanceRocketGroupWeight)
        .Field("criticalDistanceRocketGroupValue", &ShieldData::criticalDistanceRocketGroupValue)
        .Field("targetingSmartRocketsWeight", &ShieldData::targetingSmartRocketsWeight)
        .Field("criticalDistanceGrenadeWeight", &ShieldData::criticalDistanceGrenadeWeight)
        .Field("criticalDistanceGrenadeValue", &ShieldData::criticalDistanceGrenadeValue)
        .Field("frontMinePlusWeight", &ShieldData::frontMinePlusWeight)
        .Field("frontMineMaxDistance", &ShieldData::frontMineMaxDistance)
        .Field("targetingDroneWeight", &ShieldData::targetingDroneWeight)
        .Field("backFlamethrowerWeight", &ShieldData::backFlamethrowerWeight)
        .Field("backFlamethrowerMaxDistance", &ShieldData::backFlamethrowerMaxDistance)
        .Field("selfDestructionInRadiusWeight", &ShieldData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &ShieldData::selfDestructionMaxDistance)
        .Field("canUsedWithSelfDestructionWeight", &ShieldData::canUsedWithSelfDestructionWeight)
        .Field("usedOtherShieldsAbilityWeight", &ShieldData::usedOtherShieldsAbilityWeight);
}

// Most of these weights are about what the target is doing: frozen, self-destructing, using a
// drone, or using roll or ghost, the last two under one weight. Only the passed path condition has
// a value beside its weight.
void BotBehaviourData::ShockData::Describe(engine::TypeBuilder<ShockData>& type) {
    type.Name("BotBehaviourData.ShockData")
        .Constructor<>()
        .Field("frontEnemyWeight", &ShockData::frontEnemyWeight)
        .Field("percentagePassedPathWeight", &ShockData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &ShockData::percentagePassedPathValue)
        .Field("targetUnderFrozenEffectWeight", &ShockData::targetUnderFrozenEffectWeight)
        .Field("targetUsesSelfDestructiontWeight", &ShockData::targetUsesSelfDestructiontWeight)
        .Field("targetUsesDroneWeight", &ShockData::targetUsesDroneWeight)
        .Field("targetUsesRollOrGhostWeight", &ShockData::targetUsesRollOrGhostWeight);
}

// The mine or spikes weight here also calls for an enemy behind, so it is one combined condition
// and not the plain front pair of BoomJumpData. Its distance field has the same name as in that
// record. The turbo slam weight depends on energy, but the record holds no amount for it.
void BotBehaviourData::SlowdownData::Describe(engine::TypeBuilder<SlowdownData>& type) {
    type.Name("BotBehaviourData.SlowdownData")
        .Base<CloseGrenadeTerm>()
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("isEnoughEnergyForTurboSlamWeight", &SlowdownData::isEnoughEnergyForTurboSlamWeight)
        .Field("frontMineOrSpikesAndBackEnemyPlusWeight", &SlowdownData::frontMineOrSpikesAndBackEnemyPlusWeight)
        .Field("frontMineOrSpikesMaxDistance", &SlowdownData::frontMineOrSpikesMaxDistance)
        .Field("targetingDroneWeight", &SlowdownData::targetingDroneWeight)
        .Field("percentagePassedPathWeight", &SlowdownData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &SlowdownData::percentagePassedPathValue)
        .Field("onLastPlaceWeight", &SlowdownData::onLastPlaceWeight);
}

// A single weight of its own, noFirstPlaceWeight, the same name BeaconData uses. The switch,
// weight and time for an elapsing enemy shield are inherited.
void BotBehaviourData::SmartRocketData::Describe(engine::TypeBuilder<SmartRocketData>& type) {
    type.Name("BotBehaviourData.SmartRocketData")
        .Base<EnemyShieldWatchData>()
        .Constructor<>()
        .Field("noFirstPlaceWeight", &SmartRocketData::noFirstPlaceWeight);
}

// Shares three field names with MineData but not the rest: here there is a weight for last place
// and one for a shielded enemy behind, where the mine record weighs an unshielded one.
void BotBehaviourData::SpikesData::Describe(engine::TypeBuilder<SpikesData>& type) {
    type.Name("BotBehaviourData.SpikesData")
        .Constructor<>()
        .Field("backEnemyWeight", &SpikesData::backEnemyWeight)
        .Field("onFirstPlaceWeight", &SpikesData::onFirstPlaceWeight)
        .Field("targetingHarpoonHookWeight", &SpikesData::targetingHarpoonHookWeight)
        .Field("onLastPlaceWeight", &SpikesData::onLastPlaceWeight)
        .Field("backEnemyUsesShieldedWeight", &SpikesData::backEnemyUsesShieldedWeight);
}

// Holds reasons to speed up, such as a free cell ahead or the passed path, next to threats to
// outrun. It lists its threats itself, under the names ShieldThreatData and ShieldData use, since
// deriving from the shield threats would also bring in rocket groups and smart rockets.
void BotBehaviourData::TurboData::Describe(engine::TypeBuilder<TurboData>& type) {
    type.Name("BotBehaviourData.TurboData")
        .Base<CloseGrenadeTerm>()
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("isCarClassTypeSpeedWeight", &TurboData::isCarClassTypeSpeedWeight)
        .Field("onFirstPlaceWeight", &TurboData::onFirstPlaceWeight)
        .Field("forwardCarWeight", &TurboData::forwardCarWeight)
        .Field("freeForwardCellPlusWeight", &TurboData::freeForwardCellPlusWeight)
        .Field("percentagePassedPathWeight", &TurboData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &TurboData::percentagePassedPathValue)
        .Field("targetingHarpoonHookWeight", &TurboData::targetingHarpoonHookWeight)
        .Field("targetingDroneWeight", &TurboData::targetingDroneWeight)
        .Field("backFlamethrowerWeight", &TurboData::backFlamethrowerWeight)
        .Field("backFlamethrowerMaxDistance", &TurboData::backFlamethrowerMaxDistance)
        .Field("selfDestructionInRadiusWeight", &TurboData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &TurboData::selfDestructionMaxDistance)
        .Field("frontMinePlusWeight", &TurboData::frontMinePlusWeight)
        .Field("frontMineMaxDistance", &TurboData::frontMineMaxDistance);
}

// Uses the atomic rocket term but, unlike TurboData, not the grenade term, and has no weight for a
// drone. Enemies in front have a stackable weight with a distance, as in FlamethrowerData.
void BotBehaviourData::TurboSlamData::Describe(engine::TypeBuilder<TurboSlamData>& type) {
    type.Name("BotBehaviourData.TurboSlamData")
        .Base<AtomicRocketTerm>()
        .Constructor<>()
        .Field("frontEnemyStackableWeight", &TurboSlamData::frontEnemyStackableWeight)
        .Field("frontEnemyMaxDistance", &TurboSlamData::frontEnemyMaxDistance)
        .Field("onLastPlaceWeight", &TurboSlamData::onLastPlaceWeight)
        .Field("backFlamethrowerWeight", &TurboSlamData::backFlamethrowerWeight)
        .Field("backFlamethrowerMaxDistance", &TurboSlamData::backFlamethrowerMaxDistance)
        .Field("selfDestructionInRadiusWeight", &TurboSlamData::selfDestructionInRadiusWeight)
        .Field("selfDestructionMaxDistance", &TurboSlamData::selfDestructionMaxDistance)
        .Field("targetingHarpoonHookWeight", &TurboSlamData::targetingHarpoonHookWeight)
        .Field("percentagePassedPathWeight", &TurboSlamData::percentagePassedPathWeight)
        .Field("percentagePassedPathValue", &TurboSlamData::percentagePassedPathValue)
        .Field("frontMinePlusWeight", &TurboSlamData::frontMinePlusWeight)
        .Field("frontMineMaxDistance", &TurboSlamData::frontMineMaxDistance);
}

// A behaviour has a field for each of the ability records, whatever its abilityType, followed by
// the general values that do not belong to one ability. A new ability needs its own Describe, a
// field here and a line in RegisterBotDataTypes.
void BotBehaviourData::Describe(engine::TypeBuilder<BotBehaviourData>& type) {
    type.Name("BotBehaviourData")
        .Constructor<>()
        .Field("AbsorbingShield", &BotBehaviourData::AbsorbingShield)
        .Field("AbsorbingTurbo", &BotBehaviourData::AbsorbingTurbo)
        .Field("AirStrike", &BotBehaviourData::AirStrike)
        .Field("AtomicRocket", &BotBehaviourData::AtomicRocket)
        .Field("Beacon", &BotBehaviourData::Beacon)
        .Field("BoomJump", &BotBehaviourData::BoomJump)
        .Field("ChainStrike", &BotBehaviourData::ChainStrike)
        .Field("ClusterBomb", &BotBehaviourData::ClusterBomb)
        .Field("Drone", &BotBehaviourData::Drone)
        .Field("Emp", &BotBehaviourData::Emp)
        .Field("EnergySpeedUp", &BotBehaviourData::EnergySpeedUp)
        .Field("Flamethrower", &BotBehaviourData::Flamethrower)
        .Field("Flash", &BotBehaviourData::Flash)
        .Field("FrozenRocket", &BotBehaviourData::FrozenRocket)
        .Field("Ghost", &BotBehaviourData::Ghost)
        .Field("Grenade", &BotBehaviourData::Grenade)
        .Field("Harpoon", &BotBehaviourData::Harpoon)
        .Field("HealingShield", &BotBehaviourData::HealingShield)
        .Field("Mine", &BotBehaviourData::Mine)
        .Field("OverchargedShield", &BotBehaviourData::OverchargedShield)
        .Field("Overdrive", &BotBehaviourData::Overdrive)
        .Field("QuickRepair", &BotBehaviourData::QuickRepair)
        .Field("Regeneration", &BotBehaviourData::Regeneration)
        .Field("Rocket", &BotBehaviourData::Rocket)
        .Field("RocketSwarm", &BotBehaviourData::RocketSwarm)
        .Field("Roll", &BotBehaviourData::Roll)
        .Field("SelfDestruction", &BotBehaviourData::SelfDestruction)
        .Field("Shield", &BotBehaviourData::Shield)
        .Field("Shock", &BotBehaviourData::Shock)
        .Field("Slowdown", &BotBehaviourData::Slowdown)
        .Field("SmartRocket", &BotBehaviourData::SmartRocket)
        .Field("Spikes", &BotBehaviourData::Spikes)
        .Field("Turbo", &BotBehaviourData::Turbo)
        .Field("TurboSlam", &BotBehaviourData::TurboSlam)
        .Field("abilityType", &BotBehaviourData::abilityType)
        .Field("baseWeight", &BotBehaviourData::baseWeight)
        .Field("maxEnergyPlusWeight", &BotBehaviourData::maxEnergyPlusWeight)
        .Field("energyMinimum", &BotBehaviourData::energyMinimum)
        .Field("duelWeight", &BotBehaviourData::duelWeight);
    // The rule sees one behaviour at a time, so it does not notice two entries of a preset with
    // the same abilityType. It asks AllCardTypes on each run, so a card type added to that list is
    // accepted without a change here. It also does not check that the matching ability record has
    // been filled in.
    type.Rule([](const BotBehaviourData& data, engine::RuleSink& sink) {
        // A bot's behaviours are made one per card kind.
        if (std::ranges::count(CardsDataExtension::AllCardTypes(), data.abilityType) == 0) {
            // The number is printed because a value outside the list may have no name to show: an
            // unlisted 99 gives "names no card that a bot can play (99)".
            sink.Fail("abilityType",
                      "names no card that a bot can play (" + std::to_string(static_cast<int>(data.abilityType)) + ")");
        }
    });
}

// The top of the tree: one set of general data for the whole bot and the behaviours beside it.
// BotData::GetPresetByDifficulty loads assets of this type. The abilityType rule belongs to
// BotBehaviourData and is not repeated here, and this description adds no check for an empty list.
void BotPreset::Describe(engine::TypeBuilder<BotPreset>& type) {
    type.Name("BotPreset")
        .Constructor<>()
        .Field("generalData", &BotPreset::generalData)
        .Field("behaviours", &BotPreset::behaviours);
}

}  // namespace game
