/*
 * Numbers the shell perks from 0 to 38, each value used once, though the list is not in numeric
 * order. The highest number is therefore on the last line, while the gaps seen midway are filled
 * elsewhere.
 */
#pragma once

namespace game {

// The perks of a shell.
enum class PerkType : int {
    None = 0,
    DurationIncrease = 1,
    CooldownDecrease = 2,
    LevelIncrease = 3,
    ForceCooldown = 4,
    EnergyDecrease = 5,
    ExtraAcceleration = 6,
    AccelerationIncrease = 7,
    NegativeEffects = 8,
    FlightSpeedIncrease = 9,
    TemporaryShield = 10,
    // The numbers jump here and return to 11 at HealingUpgrade; an entry added after DelayMultiply
    // = 37 without its own number would silently become 38, the same as QuickRepairHealMultiply.
    AccelerationMultiply = 31,
    RangeMultiply = 32,
    DamageMultiply = 33,
    ExtraRocket = 28,
    DelayMultiply = 37,
    HealingUpgrade = 11,
    BoomJumpRange = 12,
    RocketDamage = 13,
    FlamethrowerImmune = 14,
    ExtraSwarmMissiles = 15,
    HarpoonDamage = 16,
    ShieldAbsorbDuration = 17,
    TurboSlamDamage = 18,
    Autoregen = 19,
    BoomJumpExplosion = 20,
    SpikesAndMineUpgrade = 21,
    EnergyResetsCooldown = 22,
    EmpUpgrade = 23,
    AbsorbingShieldBoost = 24,
    FrozenRocketEfficiency = 25,
    GhostUpgrade = 26,
    HarpoonSpeed = 27,
    ShockAllEnemies = 29,
    ImmuneToSelfAtomicRocket = 30,
    ChainStrikeExtraHit = 34,
    OverchargedShieldAbsorbUpgrade = 35,
    OverchargedShieldDamageUpgrade = 36,
    QuickRepairHealMultiply = 38,
};

}  // namespace game
