/*
 * Numbers the ability cards from 1 to 34 without a gap and keeps 0 for no card, so a
 * zero-initialised CardType names none. A table indexed directly by the value needs 35 entries,
 * not 34.
 */
#pragma once

namespace game {

// The ability card kinds.
enum class CardType : int {
    None = 0,
    Turbo = 1,
    Rocket = 2,
    AbsorbingShield = 3,
    Shield = 4,
    Shock = 5,
    Mine = 6,
    RocketSwarm = 7,
    TurboSlam = 8,
    Slowdown = 9,
    Spikes = 10,
    Regeneration = 11,
    Flash = 12,
    Flamethrower = 13,
    Drone = 14,
    SelfDestruction = 15,
    Emp = 16,
    SmartRocket = 17,
    HealingShield = 18,
    Harpoon = 19,
    AbsorbingTurbo = 20,
    AtomicRocket = 21,
    FrozenRocket = 22,
    Beacon = 23,
    Roll = 24,
    EnergySpeedUp = 25,
    BoomJump = 26,
    Grenade = 27,
    Ghost = 28,
    QuickRepair = 29,
    Overdrive = 30,
    OverchargedShield = 31,
    ChainStrike = 32,
    AirStrike = 33,
    ClusterBomb = 34,
};

}  // namespace game
