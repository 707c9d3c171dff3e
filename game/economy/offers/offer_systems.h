#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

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

// The race's result asks the server's clock for the offers that were given while it could not be asked.
std::unique_ptr<engine::ecs::System> CreateStartOffersValidationOnResultSystem(Contexts& contexts, Services& services);

}  // namespace game
