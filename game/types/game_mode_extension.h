#pragma once

#include "game/types/game_mode.h"

namespace game {

// Questions about a race mode that the map and its counts ask.
class GameModeExtension {
public:
    // Whether a race of the mode counts among the finished map races: every mode but none and online, which are
    // played again and again.
    static constexpr bool CanBeUsedInFinishedRace(GameMode mode) {
        return mode == GameMode::Pursuit || mode == GameMode::Boss || mode == GameMode::Duel ||
               mode == GameMode::Default;
    }
};

}  // namespace game
