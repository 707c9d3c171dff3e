#pragma once

#include <vector>

#include "game/types/chest_type.h"

namespace game {

// The fixed queue of chest kinds that a race place gives, one after another.
struct ChestsGivePlace {
    int place = 0;
    std::vector<ChestType> giveChests;
};

// How many chests of one kind a cycle of a race place holds.
struct CountChestPlace {
    ChestType chestType = ChestType::Advertisement;
    int count = 0;
};

// The repeating cycle of chest kinds that a race place gives once its fixed queue is spent.
struct ChestsGivePlaceCycle {
    int placeCycle = 0;
    std::vector<CountChestPlace> giveChestsCycle;
};

// The chests still to be given per race place; saved whole after every race that gives one.
struct ChestsGiveInfo {
    std::vector<ChestsGivePlace> chestsGivePlaces;
    std::vector<ChestsGivePlaceCycle> chestsGivePlaceCycles;
};

}  // namespace game
