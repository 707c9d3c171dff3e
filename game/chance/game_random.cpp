#include "game/chance/game_random.h"

#include "engine/base/random.h"

namespace game {

namespace {

engine::Random* used = nullptr;
std::uint64_t runSeed = 0;
std::uint64_t races = 0;

}  // namespace

void GameRandom::Use(engine::Random* random, std::uint64_t seed) {
    used = random;
    runSeed = seed;
    races = 0;
}

engine::Random& GameRandom::Get() {
    static engine::Random unseeded;
    return used ? *used : unseeded;
}

void GameRandom::BeginRace() {
    ++races;
    // A golden-ratio step per race keeps the races' streams apart whatever the run's seed.
    Get().Seed(runSeed ^ (races * 0x9E3779B97F4A7C15ull));
}

}  // namespace game
