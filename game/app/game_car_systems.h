#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The race's cars, each step after the abilities have acted: their physics, energy and health, what a destroyed car
// leaves behind and takes with it, and their end with the race. The abilities' systems run among the race's here, so
// it stands where both are seen.
class GameCarSystems final : public Feature {
public:
    GameCarSystems(Contexts& contexts, Services& services);
};

}  // namespace game
