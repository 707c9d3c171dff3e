#pragma once

namespace game {

// The sections of the shop.
enum class ShopType : int {
    Chest = 1,
    Card = 2,
    Coin = 3,
    Offer = 4,
    Gem = 5,
    Car = 6,
};

}  // namespace game
