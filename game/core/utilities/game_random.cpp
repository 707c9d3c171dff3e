/*
 * Keeps a pointer, not owned, to the installed source; while it is null, Get returns one lasting
 * fallback.
 */
#include "game/core/utilities/game_random.h"

#include "engine/base/random.h"

namespace game {

namespace {

engine::Random* used = nullptr;

}  // namespace

void GameRandom::Use(engine::Random* random) { used = random; }

engine::Random& GameRandom::Get() {
    static engine::Random unseeded;
    return used ? *used : unseeded;
}

}  // namespace game
