#pragma once

namespace game {

// How a card of the shop's card list is had: for a rewarded video or for currency.
enum class ShopCardType : int {
    None = 0,
    Ads = 1,
    Currency = 2,
};

}  // namespace game
