#pragma once

namespace engine {
class Random;
}

namespace game {

// The run's one source of chance for the game's own draws (chests, missions, offers): the host seeds it at start,
// so that the same seed and the same input give the same game. Without a host (tests) it is a source of seed 0.
class GameRandom {
public:
    static void Use(engine::Random* random);
    static engine::Random& Get();
};

}  // namespace game
