#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The race's own rules, run every frame from its start to its result, after the cars, the world and the camera have
// moved: how a race ends for the player, and what it leaves behind.
class GameSystems final : public Feature {
public:
    GameSystems(Contexts& contexts, Services& services);
};

}  // namespace game
