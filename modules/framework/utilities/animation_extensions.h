#pragma once

namespace engine {
class Node;
}

namespace modules::general {

// Steering an effect as a whole: the simple clip animations and the particle systems of an object and of its active
// descendants, played, stopped, reset and sped up together.
class GameObjectAnimationExtension {
public:
    // Every animation at that speed, then every particle system at that simulation speed.
    static void SpeedFX(engine::Node& node, float speed);
    // Each animation shows its first frame and stands still.
    static void ResetAnimationToStart(engine::Node& node);
    // Each particle system starts afresh with no particles, then each animation plays from its start.
    static void ResetFX(engine::Node& node);
    // Each particle system stops emitting (and with `cleanup` loses its particles and its children's), then each
    // animation stops.
    static void StopFX(engine::Node& node, bool cleanup);
    static void PlayFX(engine::Node& node);
};

}  // namespace modules::general
