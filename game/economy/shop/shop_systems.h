#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The shop's systems, run in every game state: a product the player asks to buy goes to the store at once.
class ShopSystems final : public Feature {
public:
    ShopSystems(Contexts& contexts, Services& services);
};

}  // namespace game
