#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class ITimeService;
class Services;

// The interface bookkeeping that every screen shares, run in every game state: the countdowns that screens wait
// on, interface effects that appear late or go after a while, and the cells that a closed popup leaves behind.
class UiSystems final : public Feature {
public:
    UiSystems(Contexts& contexts, Services& services);
    UiSystems(Contexts& contexts, ITimeService& time);
};

}  // namespace game
