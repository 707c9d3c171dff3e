/*
 * Describes the perk classes, their per-card records and their two flag enums, tying the names
 * written in data to the members that hold the values. The fields common to perks come in through
 * Base<Perk>, so a description lists just what its own class adds; the four multiplying perks take
 * their list from MultiplyPerk in the same way. Two descriptions also carry a rule that reports a
 * value the race cannot work with. RegisterPerkTypes then adds all of them to the registry, so a
 * new perk class needs both a description and a line there.
 */
#include "game/data/perks/perks.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"

namespace game {

// An entry that gives no type keeps CardType::None, and one that gives no increaseValue keeps 0.
void DurationIncreaseInfo::Describe(engine::TypeBuilder<DurationIncreaseInfo>& type) {
    type.Name("DurationIncreaseInfo")
        .Constructor<>()
        .Field("type", &DurationIncreaseInfo::type)
        .Field("increaseValue", &DurationIncreaseInfo::increaseValue);
}

// The quoted key is what data must spell: decreaseValue here, increaseValue in the duration
// record. Renaming the member is harmless, but changing the string breaks the match with data
// already written.
void CooldownDecreaseInfo::Describe(engine::TypeBuilder<CooldownDecreaseInfo>& type) {
    type.Name("CooldownDecreaseInfo")
        .Constructor<>()
        .Field("type", &CooldownDecreaseInfo::type)
        .Field("decreaseValue", &CooldownDecreaseInfo::decreaseValue);
}

void EnergyDecreaseInfo::Describe(engine::TypeBuilder<EnergyDecreaseInfo>& type) {
    type.Name("EnergyDecreaseInfo")
        .Constructor<>()
        .Field("type", &EnergyDecreaseInfo::type)
        .Field("decreaseValue", &EnergyDecreaseInfo::decreaseValue);
}

// The curve gives the shape and increaseAcceleration the size: where the curve reads 0.5, an
// increaseAcceleration of 8 gives 4 extra.
void AccelerationIncreaseInfo::Describe(engine::TypeBuilder<AccelerationIncreaseInfo>& type) {
    type.Name("AccelerationIncreaseInfo")
        .Constructor<>()
        .Field("type", &AccelerationIncreaseInfo::type)
        .Field("increaseCurve", &AccelerationIncreaseInfo::increaseCurve)
        .Field("increaseAcceleration", &AccelerationIncreaseInfo::increaseAcceleration);
}

// Shares the key increaseCurve with AccelerationIncreaseInfo, but this curve runs over seconds
// since the card fired, not over 0..1 of a boost. A curve copied from one record to the other
// would change its meaning.
void ExtraAccelerationInfo::Describe(engine::TypeBuilder<ExtraAccelerationInfo>& type) {
    type.Name("ExtraAccelerationInfo")
        .Constructor<>()
        .Field("type", &ExtraAccelerationInfo::type)
        .Field("increaseCurve", &ExtraAccelerationInfo::increaseCurve)
        .Field("speed", &ExtraAccelerationInfo::speed);
}

// The multiplier starts at 1, so an entry that names a card without a multiplier leaves that
// card's value as it was.
void MultiplyPerk::Info::Describe(engine::TypeBuilder<Info>& type) {
    type.Name("MultiplyPerk.Info").Constructor<>().Field("type", &Info::type).Field("multiplier", &Info::multiplier);
}

// Lists no constructor, unlike the four perks derived from it: this class holds their common list
// and does not say which value of a card is multiplied.
void MultiplyPerk::Describe(engine::TypeBuilder<MultiplyPerk>& type) {
    type.Name("MultiplyPerk").Base<Perk>().Field("abilities", &MultiplyPerk::abilities);
}

// Adds no field of its own. The class itself tells the reader which value the inherited list
// applies to, so an entry means something different in each of the four multiplying perks.
void AccelerationMultiplyPerk::Describe(engine::TypeBuilder<AccelerationMultiplyPerk>& type) {
    type.Name("AccelerationMultiplyPerk").Base<MultiplyPerk>().Constructor<>();
}

void DamageMultiplyPerk::Describe(engine::TypeBuilder<DamageMultiplyPerk>& type) {
    type.Name("DamageMultiplyPerk").Base<MultiplyPerk>().Constructor<>();
}

// A multiplier below 1 shortens the delay: 0.5 turns 2 seconds into 1.
void DelayMultiplyPerk::Describe(engine::TypeBuilder<DelayMultiplyPerk>& type) {
    type.Name("DelayMultiplyPerk").Base<MultiplyPerk>().Constructor<>();
}

// Here a multiplier above 1 is the bonus: 1.5 takes a range of 20 to 30.
void RangeMultiplyPerk::Describe(engine::TypeBuilder<RangeMultiplyPerk>& type) {
    type.Name("RangeMultiplyPerk").Base<MultiplyPerk>().Constructor<>();
}

// Each entry carries its own amount, so one perk can lengthen several cards by different values.
void DurationIncreasePerk::Describe(engine::TypeBuilder<DurationIncreasePerk>& type) {
    type.Name("DurationIncreasePerk").Base<Perk>().Constructor<>().Field("abilities", &DurationIncreasePerk::abilities);
}

void CooldownDecreasePerk::Describe(engine::TypeBuilder<CooldownDecreasePerk>& type) {
    type.Name("CooldownDecreasePerk").Base<Perk>().Constructor<>().Field("abilities", &CooldownDecreasePerk::abilities);
}

// EnergyDecreaseInfo has the same members as CooldownDecreaseInfo but is a separate type, so the
// compiler keeps the two lists from being mixed up.
void EnergyDecreasePerk::Describe(engine::TypeBuilder<EnergyDecreasePerk>& type) {
    type.Name("EnergyDecreasePerk").Base<Perk>().Constructor<>().Field("abilities", &EnergyDecreasePerk::abilities);
}

void AccelerationIncreasePerk::Describe(engine::TypeBuilder<AccelerationIncreasePerk>& type) {
    type.Name("AccelerationIncreasePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("abilities", &AccelerationIncreasePerk::abilities);
}

void ExtraAccelerationPerk::Describe(engine::TypeBuilder<ExtraAccelerationPerk>& type) {
    type.Name("ExtraAccelerationPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("abilities", &ExtraAccelerationPerk::abilities);
}

// A plain list of cards rather than records: the bonus is fixed at one rocket, so there is no
// amount to store.
void ExtraRocketPerk::Describe(engine::TypeBuilder<ExtraRocketPerk>& type) {
    type.Name("ExtraRocketPerk").Base<Perk>().Constructor<>().Field("abilities", &ExtraRocketPerk::abilities);
}

void FlightSpeedIncreasePerk::Describe(engine::TypeBuilder<FlightSpeedIncreasePerk>& type) {
    type.Name("FlightSpeedIncreasePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("rocket", &FlightSpeedIncreasePerk::rocket)
        .Field("speedModifier", &FlightSpeedIncreasePerk::speedModifier);
    // The member starts at 0, which fails this check, so data has to write a speedModifier; 0.1
    // would pass.
    type.Rule([](const FlightSpeedIncreasePerk& perk, engine::RuleSink& sink) {
        // A rocket of no speed would hover where it was launched for the rest of the race.
        if (perk.speedModifier <= 0) sink.Fail("speedModifier", "must be above 0");
    });
}

// The two fields use different enums: a single card sets the perk off, while the cards it hits are
// picked by class.
void ForceCooldownPerk::Describe(engine::TypeBuilder<ForceCooldownPerk>& type) {
    type.Name("ForceCooldownPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("activationAbility", &ForceCooldownPerk::activationAbility)
        .Field("cooldownClasses", &ForceCooldownPerk::cooldownClasses);
}

// The groups are a set of flags, so one perk can raise several at once. The default,
// CardGroup::None, selects no card, and levels rise by whole numbers.
void LevelIncreasePerk::Describe(engine::TypeBuilder<LevelIncreasePerk>& type) {
    type.Name("LevelIncreasePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("cardGroups", &LevelIncreasePerk::cardGroups)
        .Field("increaseValue", &LevelIncreasePerk::increaseValue);
}

// The map has one entry per enemy card, so all the effects shrugged off from that card must be
// joined in one value: Slowdown with Freeze is 1 | 2 = 3.
void NegativeEffectsPerk::Describe(engine::TypeBuilder<NegativeEffectsPerk>& type) {
    type.Name("NegativeEffectsPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("negativeEffectsDictionary", &NegativeEffectsPerk::negativeEffectsDictionary);
}

void TemporaryShieldPerk::Describe(engine::TypeBuilder<TemporaryShieldPerk>& type) {
    type.Name("TemporaryShieldPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("abilityForActivation", &TemporaryShieldPerk::abilityForActivation);
    // Only CardType::Shield is refused, by comparing the card itself; the check looks at nothing
    // else in the perk.
    type.Rule([](const TemporaryShieldPerk& perk, engine::RuleSink& sink) {
        // The perk's own shield is an ability of the card Shield, and would set the perk off again without end.
        if (perk.abilityForActivation == CardType::Shield) {
            sink.Fail("abilityForActivation", "a shield cannot be what sets off a temporary shield");
        }
    });
}

// Members called a modifier start at 0, while those called a multiplier start at 1. Look at how
// the race code applies a value before carrying a number from one kind to the other.
void AbsorbingShieldBoostPerk::Describe(engine::TypeBuilder<AbsorbingShieldBoostPerk>& type) {
    type.Name("AbsorbingShieldBoostPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("absorbingAmountModifier", &AbsorbingShieldBoostPerk::absorbingAmountModifier);
}

// The threshold can be a fraction, but regenerationLevel is a whole number.
void AutoregenPerk::Describe(engine::TypeBuilder<AutoregenPerk>& type) {
    type.Name("AutoregenPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("activationPercentage", &AutoregenPerk::activationPercentage)
        .Field("regenerationLevel", &AutoregenPerk::regenerationLevel);
}

// Both values start at 0, so data has to give a damage and a radius for the blast to hurt anyone.
void BoomJumpExplosionPerk::Describe(engine::TypeBuilder<BoomJumpExplosionPerk>& type) {
    type.Name("BoomJumpExplosionPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("damage", &BoomJumpExplosionPerk::damage)
        .Field("radius", &BoomJumpExplosionPerk::radius);
}

// Speed and duration are tuned apart, though both lengthen the jump.
void BoomJumpRangePerk::Describe(engine::TypeBuilder<BoomJumpRangePerk>& type) {
    type.Name("BoomJumpRangePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("speedModifier", &BoomJumpRangePerk::speedModifier)
        .Field("durationModifier", &BoomJumpRangePerk::durationModifier);
}

// Has no fields beyond the common ones: the extra hit is always one car, so having the perk
// unlocked is all that the race needs to know.
void ChainStrikeExtraHitPerk::Describe(engine::TypeBuilder<ChainStrikeExtraHitPerk>& type) {
    type.Name("ChainStrikeExtraHitPerk").Base<Perk>().Constructor<>();
}

void EmpUpgradePerk::Describe(engine::TypeBuilder<EmpUpgradePerk>& type) {
    type.Name("EmpUpgradePerk").Base<Perk>().Constructor<>().Field("radius", &EmpUpgradePerk::radius);
}

void FrozenRocketEfficiencyPerk::Describe(engine::TypeBuilder<FrozenRocketEfficiencyPerk>& type) {
    type.Name("FrozenRocketEfficiencyPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("freezeModifier", &FrozenRocketEfficiencyPerk::freezeModifier);
}

void GhostUpgradePerk::Describe(engine::TypeBuilder<GhostUpgradePerk>& type) {
    type.Name("GhostUpgradePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("slowdownPercentage", &GhostUpgradePerk::slowdownPercentage);
}

void HarpoonDamagePerk::Describe(engine::TypeBuilder<HarpoonDamagePerk>& type) {
    type.Name("HarpoonDamagePerk").Base<Perk>().Constructor<>().Field("damage", &HarpoonDamagePerk::damage);
}

// The drag on the hooked car and the pull on the perk's owner are separate values, so either can
// be changed without touching the other.
void HarpoonSpeedPerk::Describe(engine::TypeBuilder<HarpoonSpeedPerk>& type) {
    type.Name("HarpoonSpeedPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("slowdownModifier", &HarpoonSpeedPerk::slowdownModifier)
        .Field("accelerationModifier", &HarpoonSpeedPerk::accelerationModifier);
}

void HealingUpgradePerk::Describe(engine::TypeBuilder<HealingUpgradePerk>& type) {
    type.Name("HealingUpgradePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("regenerationSpeedModifier", &HealingUpgradePerk::regenerationSpeedModifier)
        .Field("damageMultiplierModifier", &HealingUpgradePerk::damageMultiplierModifier);
}

// Has the same single key as the damage perk below, but scales what the shield takes in: a
// multiplier of 1.5 lets 100 become 150.
void OverchargedShieldAbsorbUpgradePerk::Describe(engine::TypeBuilder<OverchargedShieldAbsorbUpgradePerk>& type) {
    type.Name("OverchargedShieldAbsorbUpgradePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("multiplier", &OverchargedShieldAbsorbUpgradePerk::multiplier);
}

void OverchargedShieldDamageUpgradePerk::Describe(engine::TypeBuilder<OverchargedShieldDamageUpgradePerk>& type) {
    type.Name("OverchargedShieldDamageUpgradePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("multiplier", &OverchargedShieldDamageUpgradePerk::multiplier);
}

void QuickRepairHealMultiplyPerk::Describe(engine::TypeBuilder<QuickRepairHealMultiplyPerk>& type) {
    type.Name("QuickRepairHealMultiplyPerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("multiplier", &QuickRepairHealMultiplyPerk::multiplier);
}

// Names no card, unlike FlightSpeedIncreasePerk, which picks one kind of rocket.
void RocketDamagePerk::Describe(engine::TypeBuilder<RocketDamagePerk>& type) {
    type.Name("RocketDamagePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("damageModifier", &RocketDamagePerk::damageModifier);
}

// Two bonuses in one perk: the curve and spikesIncreaseAcceleration work as a pair for the spikes,
// and mineDamageModifier stands alone for the mines.
void SpikesAndMineUpgradePerk::Describe(engine::TypeBuilder<SpikesAndMineUpgradePerk>& type) {
    type.Name("SpikesAndMineUpgradePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("spikesIncreaseCurve", &SpikesAndMineUpgradePerk::spikesIncreaseCurve)
        .Field("spikesIncreaseAcceleration", &SpikesAndMineUpgradePerk::spikesIncreaseAcceleration)
        .Field("mineDamageModifier", &SpikesAndMineUpgradePerk::mineDamageModifier);
}

void TurboSlamDamagePerk::Describe(engine::TypeBuilder<TurboSlamDamagePerk>& type) {
    type.Name("TurboSlamDamagePerk")
        .Base<Perk>()
        .Constructor<>()
        .Field("damageModifier", &TurboSlamDamagePerk::damageModifier);
}

// A free function, since an enum cannot have a static member as the classes do. The values are
// bits: FirstBuiltIn | SecondBuiltIn is 1 | 2 = 3, which is AllBuiltIn, and adding Other, 4, gives
// All, 7.
void Describe(engine::TypeBuilder<CardGroup>& type) {
    type.Name("CardGroup")
        .Value("None", CardGroup::None)
        .Value("FirstBuiltIn", CardGroup::FirstBuiltIn)
        .Value("SecondBuiltIn", CardGroup::SecondBuiltIn)
        .Value("AllBuiltIn", CardGroup::AllBuiltIn)
        .Value("Other", CardGroup::Other)
        .Value("All", CardGroup::All)
        .Flags();
}

// Each effect owns one bit, and All is their sum, 1 + 2 + 4 + 8 = 15. A further effect would need
// 16, a Value line here, and All raised to 31, or else All would leave it out.
void Describe(engine::TypeBuilder<NegativeEffect>& type) {
    type.Name("NegativeEffect")
        .Value("None", NegativeEffect::None)
        .Value("Slowdown", NegativeEffect::Slowdown)
        .Value("Freeze", NegativeEffect::Freeze)
        .Value("Shock", NegativeEffect::Shock)
        .Value("Aim", NegativeEffect::Aim)
        .Value("All", NegativeEffect::All)
        .Flags();
}

// Enums, bases and records go in ahead of the perks that build on them; keep that order when
// adding a type. The compiler does not notice a described class that has no line here.
void RegisterPerkTypes(engine::TypeRegistry& types) {
    types.Add<CardGroup>();
    types.Add<NegativeEffect>();
    types.Add<IPerk>();
    types.Add<Perk>();
    types.Add<DurationIncreaseInfo>();
    types.Add<CooldownDecreaseInfo>();
    types.Add<EnergyDecreaseInfo>();
    types.Add<AccelerationIncreaseInfo>();
    types.Add<ExtraAccelerationInfo>();
    types.Add<MultiplyPerk::Info>();
    types.Add<MultiplyPerk>();
    types.Add<AccelerationMultiplyPerk>();
    types.Add<DamageMultiplyPerk>();
    types.Add<DelayMultiplyPerk>();
    types.Add<RangeMultiplyPerk>();
    types.Add<DurationIncreasePerk>();
    types.Add<CooldownDecreasePerk>();
    types.Add<EnergyDecreasePerk>();
    types.Add<AccelerationIncreasePerk>();
    types.Add<ExtraAccelerationPerk>();
    types.Add<ExtraRocketPerk>();
    types.Add<FlightSpeedIncreasePerk>();
    types.Add<ForceCooldownPerk>();
    types.Add<LevelIncreasePerk>();
    types.Add<NegativeEffectsPerk>();
    types.Add<TemporaryShieldPerk>();
    types.Add<AbsorbingShieldBoostPerk>();
    types.Add<AutoregenPerk>();
    types.Add<BoomJumpExplosionPerk>();
    types.Add<BoomJumpRangePerk>();
    types.Add<ChainStrikeExtraHitPerk>();
    types.Add<EmpUpgradePerk>();
    types.Add<FrozenRocketEfficiencyPerk>();
    types.Add<GhostUpgradePerk>();
    types.Add<HarpoonDamagePerk>();
    types.Add<HarpoonSpeedPerk>();
    types.Add<HealingUpgradePerk>();
    types.Add<OverchargedShieldAbsorbUpgradePerk>();
    types.Add<OverchargedShieldDamageUpgradePerk>();
    types.Add<QuickRepairHealMultiplyPerk>();
    types.Add<RocketDamagePerk>();
    types.Add<SpikesAndMineUpgradePerk>();
    types.Add<TurboSlamDamagePerk>();
}

}  // namespace game
