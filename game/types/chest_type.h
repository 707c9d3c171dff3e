#pragma once

namespace game {

// The chest kinds.
enum class ChestType : int {
    Advertisement = 0,
    Common = 1,
    Uncommon = 2,
    Rare = 3,
    Epic = 4,
    Legendary = 5,
    Cars = 6,
    CarsBig = 7,
};

}  // namespace game
