#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class GameService;
class Services;
class TutorialService;

// Runs the checks and offers that stand between a start button and a race, one step a frame, and starts the race once
// the last has let it go on. A start that was stopped, or whose race marker the player left, is cleared. It runs in
// every game state, so that the garage's online race starts as the map's races do.
class StartSequenceSystem final : public Feature {
public:
    StartSequenceSystem(Contexts& contexts, Services& services);
    StartSequenceSystem(Contexts& contexts, GameService& game, TutorialService& tutorial);
};

}  // namespace game
