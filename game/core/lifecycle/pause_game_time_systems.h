#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// What the game does with the time it spent in the background, in every state.
class PauseGameTimeSystems final : public Feature {
public:
    PauseGameTimeSystems(Contexts& contexts, Services& services);
};

}  // namespace game
