#pragma once

namespace game {

// The per-level features of a card shown and compared in the card screens.
enum class CardFeatureType : int {
    Acceleration = 0,
    Armor = 1,
    Cooldown = 2,
    Damage = 3,
    Delay = 4,
    Duration = 5,
    Range = 6,
    Repair = 7,
    Slowdown = 8,
    DamageRedirect = 9,
    DamagePerSecond = 10,
    SelfDamage = 11,
    EnergyBoost = 12,
    FreezeDuration = 13,
    DamageReduction = 14,
};

}  // namespace game
