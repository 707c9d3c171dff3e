#pragma once

namespace game {

// Where a chest was obtained.
enum class ChestPlacementType : int {
    None = 0,
    League = 1,
    Mission = 2,
    Boss = 3,
    Race = 4,
    Pursuit = 5,
    Shop = 6,
    DailyGift = 7,
    Subscription = 8,
    OfferPurchase = 9,
};

}  // namespace game
