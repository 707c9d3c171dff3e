#pragma once

#include "game/types/game_state.h"

namespace game {

// Questions about a game state that several subsystems ask.
class GameStateExtension {
public:
    // True while a race runs or shows its result: the states in which the race world is on screen.
    static constexpr bool IsGameActive(GameState state) {
        return state == GameState::Game || state == GameState::Result;
    }
};

}  // namespace game
