#pragma once

#include <optional>
#include <string>

#include "game/model/feature.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/screen_type.h"

namespace game {

class Contexts;
class Services;

// Shows the one screen that the current game state calls for: when the state changes, the screen of the new state
// replaces the old one, unless both states share a screen (the hangar's three states, the race's start and run).
class CreateScreenFeature final : public Feature {
public:
    CreateScreenFeature(Contexts& contexts, Services& services);

    // The screen a state shows; none for a state that keeps the current screen.
    static std::optional<ScreenType> ScreenFor(GameState state, std::optional<GameMode> activeRaceMode);
    // What the race screen's template path ends with for a race of that mode (none: the race has no race data).
    static std::string GameScreenSuffix(std::optional<GameMode> raceDataMode);
};

}  // namespace game
