#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// What every missile of the race does between its creation and its end: the ballistic launch out of its car, its
// trail once it homes in or climbs, the hover and drop of the rockets that fall from above, the damage, push and
// slowdown of a hit, the explosion, and the trail that stays behind to fade.
class AbilityRocketSystems final : public Feature {
public:
    AbilityRocketSystems(Contexts& contexts, Services& services);
};

}  // namespace game
