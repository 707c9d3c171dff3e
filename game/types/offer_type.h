#pragma once

namespace game {

// The limited-time shop offers.
enum class OfferType : int {
    None = 0,
    StarterPack = 1,
    Gears = 3,
    LegendaryChest = 4,
    NoAds = 5,
};

}  // namespace game
