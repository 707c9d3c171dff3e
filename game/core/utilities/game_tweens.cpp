/*
 * Keeps a pointer to the installed runner without owning it; after Use(nullptr), Get throws again.
 */
#include "game/core/utilities/game_tweens.h"

#include <stdexcept>

namespace game {

namespace {

engine::TweenRunner* used = nullptr;

}  // namespace

void GameTweens::Use(engine::TweenRunner* tweens) { used = tweens; }

engine::TweenRunner& GameTweens::Get() {
    if (!used) throw std::logic_error("no tweens are installed for the game");
    return *used;
}

}  // namespace game
