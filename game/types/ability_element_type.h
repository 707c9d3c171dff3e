#pragma once

namespace game {

// The moving elements of abilities that have an object template of their own (rockets, mines, drone bullets, harpoon
// hooks, grenades ...).
enum class AbilityElementType : int {
    Rocket = 0,
    Mine = 1,
    RocketSwarmRocket = 2,
    Spikes = 3,
    Drone = 4,
    DroneBullet = 5,
    DroneCartridge = 6,
    ShockBullet = 7,
    SmartRocket = 8,
    Harpoon = 9,
    HarpoonHook = 10,
    AtomicRocket = 11,
    FrozenRocket = 12,
    Beacon = 13,
    Grenade = 14,
    AirStrikeRocket = 15,
    ClusterBombGrenade = 16,
};

}  // namespace game
