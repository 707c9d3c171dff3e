#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// The shop's systems, run in every game state: a product the player asks to buy goes to the store at once, prices
// reach what shows them, and an offer bought gives its feedback through the system handed in.
class ShopSystems final : public Feature {
public:
    ShopSystems(Contexts& contexts, Services& services, std::unique_ptr<engine::ecs::System> offerPurchaseFeedback);
};

}  // namespace game
