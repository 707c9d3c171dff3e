#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// When the game leaves the hangar's screens for another part of the game, marks destroyed what only the hangar shows:
// the slots, the scroll of shells, the cards and the perks, so that their views go before the next state's systems
// run.
class HangarTearDownSystems final : public Feature {
public:
    HangarTearDownSystems(Contexts& contexts, Services& services);
};

}  // namespace game
