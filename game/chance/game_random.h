#pragma once

#include <cstdint>

namespace engine {
class Random;
}

namespace game {

// The run's one source of chance for the game's own draws (chests, missions, offers): the host seeds it at start,
// so that the same seed and the same input give the same game. Without a host (tests) it is a source of seed 0.
class GameRandom {
public:
    // `seed` is the one the random was seeded with, from which each race's draws start anew.
    static void Use(engine::Random* random, std::uint64_t seed = 0);
    static engine::Random& Get();
    // Starts the draws anew for a race, from the run's seed and the race's number in the run: so that a race does not
    // hang on what was drawn before it (how long the menus were open, at what frame rate), and the same seed and input
    // give the same race.
    static void BeginRace();
};

}  // namespace game
