#pragma once

namespace game {

// The rarity of shells and cards, from the lowest to the highest.
enum class RarityType : int {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
};

}  // namespace game
