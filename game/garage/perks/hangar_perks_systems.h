#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The perks of the hangar's cars before they are earned: the stars inside each slot, the selected slot's perks that
// preview their discounts and level bonuses on its cards, and the rows of a shell's popup; each goes with what it
// shows.
class HangarPerksSystems final : public Feature {
public:
    HangarPerksSystems(Contexts& contexts, Services& services);
};

}  // namespace game
