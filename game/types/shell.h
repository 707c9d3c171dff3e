#pragma once

#include <string>
#include <vector>

#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"

namespace game {

// One car the player owns or is offered: its model, rarity and level, and the ability cards built into it. It is a
// value: every holder keeps its own copy.
struct Shell {
    std::string id;
    CarType carType{};
    RarityType rarityType = RarityType::Common;
    int level = 0;
    std::vector<CardType> abilities;

    friend bool operator==(const Shell&, const Shell&) = default;
};

}  // namespace game
