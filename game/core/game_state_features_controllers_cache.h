#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "game/types/game_state.h"

namespace game {

class Contexts;
class GameComposition;
class GameStateFeaturesController;
class Services;

// Finds the features controller of a game state, building it the first time one of its states is asked for and
// keeping it for the rest of the run. States of one group (the hangar's screens, a race's phases) share a controller,
// so moving between them keeps the same features running. Which features those are, and which states share them, the
// game's composition says.
class GameStateFeaturesControllersCache {
public:
    GameStateFeaturesControllersCache(Contexts& contexts, Services& services, const GameComposition& composition);
    ~GameStateFeaturesControllersCache();
    GameStateFeaturesControllersCache(const GameStateFeaturesControllersCache&) = delete;
    GameStateFeaturesControllersCache& operator=(const GameStateFeaturesControllersCache&) = delete;

    // Null for None, the state that is never entered.
    GameStateFeaturesController* GetController(GameState state);

private:
    Contexts& contexts_;
    Services& services_;
    const GameComposition& composition_;
    std::vector<std::unique_ptr<GameStateFeaturesController>> controllers_;
    std::unordered_map<GameState, GameStateFeaturesController*> byState_;
};

}  // namespace game
