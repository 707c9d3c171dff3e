#pragma once

#include <map>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "game/data/perks/perk.h"
#include "game/types/car_class_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// Which of a shell's cards a level perk raises: its first and second built-in card, and the cards placed beside them.
enum class CardGroup : int { None = 0, FirstBuiltIn = 1, SecondBuiltIn = 2, AllBuiltIn = 3, Other = 4, All = 7 };

// The effects of enemy cards that a car can shrug off.
enum class NegativeEffect : int { None = 0, Slowdown = 1, Freeze = 2, Shock = 4, Aim = 8, All = 15 };

void Describe(engine::TypeBuilder<CardGroup>& type);
void Describe(engine::TypeBuilder<NegativeEffect>& type);

struct DurationIncreaseInfo {
    CardType type = CardType::None;
    float increaseValue = 0;

    static void Describe(engine::TypeBuilder<DurationIncreaseInfo>& type);
};

struct CooldownDecreaseInfo {
    CardType type = CardType::None;
    float decreaseValue = 0;

    static void Describe(engine::TypeBuilder<CooldownDecreaseInfo>& type);
};

struct EnergyDecreaseInfo {
    CardType type = CardType::None;
    float decreaseValue = 0;

    static void Describe(engine::TypeBuilder<EnergyDecreaseInfo>& type);
};

struct AccelerationIncreaseInfo {
    CardType type = CardType::None;
    // The extra boost's shape over the card's own boost, both axes running 0..1; increaseAcceleration scales it.
    engine::AnimationCurve increaseCurve;
    float increaseAcceleration = 0;

    static void Describe(engine::TypeBuilder<AccelerationIncreaseInfo>& type);
};

struct ExtraAccelerationInfo {
    CardType type = CardType::None;
    engine::AnimationCurve increaseCurve;  // the push itself: speed by seconds since the card fired
    float speed = 0;

    static void Describe(engine::TypeBuilder<ExtraAccelerationInfo>& type);
};

// A perk that multiplies one value of each listed card.
class MultiplyPerk : public Perk {
public:
    struct Info {
        CardType type = CardType::None;
        float multiplier = 1;

        static void Describe(engine::TypeBuilder<Info>& type);
    };

    std::vector<Info> abilities;

    static void Describe(engine::TypeBuilder<MultiplyPerk>& type);
};

// Multiplies the acceleration of each listed card.
class AccelerationMultiplyPerk final : public MultiplyPerk {
public:
    static void Describe(engine::TypeBuilder<AccelerationMultiplyPerk>& type);
};

// Multiplies the damage of the listed cards whose hits the race looks it up for: the flamethrower's burn.
class DamageMultiplyPerk final : public MultiplyPerk {
public:
    static void Describe(engine::TypeBuilder<DamageMultiplyPerk>& type);
};

// Multiplies the delay of each listed card.
class DelayMultiplyPerk final : public MultiplyPerk {
public:
    static void Describe(engine::TypeBuilder<DelayMultiplyPerk>& type);
};

// Multiplies the range of each listed card.
class RangeMultiplyPerk final : public MultiplyPerk {
public:
    static void Describe(engine::TypeBuilder<RangeMultiplyPerk>& type);
};

// Lengthens the effect of each listed card.
class DurationIncreasePerk final : public Perk {
public:
    std::vector<DurationIncreaseInfo> abilities;

    static void Describe(engine::TypeBuilder<DurationIncreasePerk>& type);
};

// Shortens the cooldown of each listed card.
class CooldownDecreasePerk final : public Perk {
public:
    std::vector<CooldownDecreaseInfo> abilities;

    static void Describe(engine::TypeBuilder<CooldownDecreasePerk>& type);
};

// Lowers the energy that each listed card costs.
class EnergyDecreasePerk final : public Perk {
public:
    std::vector<EnergyDecreaseInfo> abilities;

    static void Describe(engine::TypeBuilder<EnergyDecreasePerk>& type);
};

// Adds acceleration while each listed card works.
class AccelerationIncreasePerk final : public Perk {
public:
    std::vector<AccelerationIncreaseInfo> abilities;

    static void Describe(engine::TypeBuilder<AccelerationIncreasePerk>& type);
};

// Gives an extra push of speed when each listed card fires.
class ExtraAccelerationPerk final : public Perk {
public:
    std::vector<ExtraAccelerationInfo> abilities;

    static void Describe(engine::TypeBuilder<ExtraAccelerationPerk>& type);
};

// The listed cards fire one rocket more.
class ExtraRocketPerk final : public Perk {
public:
    std::vector<CardType> abilities;

    static void Describe(engine::TypeBuilder<ExtraRocketPerk>& type);
};

// Makes one kind of rocket fly faster.
class FlightSpeedIncreasePerk final : public Perk {
public:
    CardType rocket = CardType::None;
    float speedModifier = 0;

    static void Describe(engine::TypeBuilder<FlightSpeedIncreasePerk>& type);
};

// Firing one card restarts the cooldown of the enemies' cards of the listed classes.
class ForceCooldownPerk final : public Perk {
public:
    CardType activationAbility = CardType::None;
    std::vector<CarClassType> cooldownClasses;

    static void Describe(engine::TypeBuilder<ForceCooldownPerk>& type);
};

// Raises the level of the shell's cards of the given groups.
class LevelIncreasePerk final : public Perk {
public:
    CardGroup cardGroups = CardGroup::None;
    int increaseValue = 0;

    static void Describe(engine::TypeBuilder<LevelIncreasePerk>& type);
};

// Makes the car immune to some effects of the listed enemy cards.
class NegativeEffectsPerk final : public Perk {
public:
    std::map<CardType, NegativeEffect> negativeEffectsDictionary;

    static void Describe(engine::TypeBuilder<NegativeEffectsPerk>& type);
};

// Raises a short shield when one card fires.
class TemporaryShieldPerk final : public Perk {
public:
    CardType abilityForActivation = CardType::None;

    static void Describe(engine::TypeBuilder<TemporaryShieldPerk>& type);
};

// Lets the absorbing shield take more.
class AbsorbingShieldBoostPerk final : public Perk {
public:
    float absorbingAmountModifier = 0;

    static void Describe(engine::TypeBuilder<AbsorbingShieldBoostPerk>& type);
};

// Starts repairing the car on its own when its health falls below a share.
class AutoregenPerk final : public Perk {
public:
    float activationPercentage = 0;
    int regenerationLevel = 0;

    static void Describe(engine::TypeBuilder<AutoregenPerk>& type);
};

// The boom jump's landing blasts the cars around.
class BoomJumpExplosionPerk final : public Perk {
public:
    float damage = 0;
    float radius = 0;

    static void Describe(engine::TypeBuilder<BoomJumpExplosionPerk>& type);
};

// The boom jump flies faster and longer.
class BoomJumpRangePerk final : public Perk {
public:
    float speedModifier = 0;
    float durationModifier = 0;

    static void Describe(engine::TypeBuilder<BoomJumpRangePerk>& type);
};

// The chain strike jumps to one car more.
class ChainStrikeExtraHitPerk final : public Perk {
public:
    static void Describe(engine::TypeBuilder<ChainStrikeExtraHitPerk>& type);
};

// Widens the pulse.
class EmpUpgradePerk final : public Perk {
public:
    float radius = 0;

    static void Describe(engine::TypeBuilder<EmpUpgradePerk>& type);
};

// Freezes a hit car's cards for longer.
class FrozenRocketEfficiencyPerk final : public Perk {
public:
    float freezeModifier = 0;

    static void Describe(engine::TypeBuilder<FrozenRocketEfficiencyPerk>& type);
};

// Slows the cars that the ghost passes.
class GhostUpgradePerk final : public Perk {
public:
    float slowdownPercentage = 0;

    static void Describe(engine::TypeBuilder<GhostUpgradePerk>& type);
};

// The harpoon hurts the car it hooks.
class HarpoonDamagePerk final : public Perk {
public:
    float damage = 0;

    static void Describe(engine::TypeBuilder<HarpoonDamagePerk>& type);
};

// The harpoon pulls harder: the hooked car slows more and the car speeds up more.
class HarpoonSpeedPerk final : public Perk {
public:
    float slowdownModifier = 0;
    float accelerationModifier = 0;

    static void Describe(engine::TypeBuilder<HarpoonSpeedPerk>& type);
};

// The healing shield repairs faster and sends more damage back.
class HealingUpgradePerk final : public Perk {
public:
    float regenerationSpeedModifier = 0;
    float damageMultiplierModifier = 0;

    static void Describe(engine::TypeBuilder<HealingUpgradePerk>& type);
};

// The overcharged shield takes more.
class OverchargedShieldAbsorbUpgradePerk final : public Perk {
public:
    float multiplier = 1;

    static void Describe(engine::TypeBuilder<OverchargedShieldAbsorbUpgradePerk>& type);
};

// The overcharged shield's burst hurts more.
class OverchargedShieldDamageUpgradePerk final : public Perk {
public:
    float multiplier = 1;

    static void Describe(engine::TypeBuilder<OverchargedShieldDamageUpgradePerk>& type);
};

// Quick repair mends more.
class QuickRepairHealMultiplyPerk final : public Perk {
public:
    float multiplier = 1;

    static void Describe(engine::TypeBuilder<QuickRepairHealMultiplyPerk>& type);
};

// Rockets hurt more.
class RocketDamagePerk final : public Perk {
public:
    float damageModifier = 0;

    static void Describe(engine::TypeBuilder<RocketDamagePerk>& type);
};

// Spikes push the car on and mines hurt more.
class SpikesAndMineUpgradePerk final : public Perk {
public:
    engine::AnimationCurve spikesIncreaseCurve;  // shaped like AccelerationIncreaseInfo::increaseCurve
    float spikesIncreaseAcceleration = 0;
    float mineDamageModifier = 0;

    static void Describe(engine::TypeBuilder<SpikesAndMineUpgradePerk>& type);
};

// The turbo slam hurts more.
class TurboSlamDamagePerk final : public Perk {
public:
    float damageModifier = 0;

    static void Describe(engine::TypeBuilder<TurboSlamDamagePerk>& type);
};

// Describes every perk class and its records.
void RegisterPerkTypes(engine::TypeRegistry& types);

}  // namespace game
