#pragma once

namespace engine {
class TweenRunner;
}

namespace game {

// The running game's tweens, for game code that animates the world without a script of its own to be handed them:
// camera shakes, the throws and rolls that abilities put on a car's body. The host installs them at start.
class GameTweens {
public:
    static void Use(engine::TweenRunner* tweens);
    // Throws when none is installed.
    static engine::TweenRunner& Get();
};

}  // namespace game
