/*
 * Numbers the camera shakes; zero is None, so a value-initialised ShakeType asks for no shake.
 */
#pragma once

namespace game {

// The camera shakes.
enum class ShakeType : int {
    None = 0,
    EnemyDestroyed = 1,
    PlayerDestroyed = 2,
    ShieldedPlayerHit = 3,
    Rocket = 4,
    RocketSwarm = 5,
    Mine = 6,
    SelfDestruction = 7,
    OverchargedShield = 8,
};

}  // namespace game
