#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// What every state does about the game state itself: a state asked for with a delay is entered, through the
// curtain, once its time has run out.
class GameStateSystems final : public Feature {
public:
    GameStateSystems(Contexts& contexts, Services& services);
};

}  // namespace game
