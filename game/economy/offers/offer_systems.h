#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The offers through their life, in every game state: the default offers arrive once the player has raced enough
// and none is active; the server's clock fixes when each timed offer leaves and takes away those whose time is up;
// the starter-pack popup gets the pack to buy; and the offers ask for the server's clock whenever they need it.
class OfferSystems final : public Feature {
public:
    OfferSystems(Contexts& contexts, Services& services);
};

}  // namespace game
