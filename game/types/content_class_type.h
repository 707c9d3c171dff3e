#pragma once

namespace game {

// The class of the content that was unlocked or upgraded.
enum class ContentClassType : int {
    Card = 1,
    Car = 2,
    Chest = 3,
    Currency = 4,
    Popup = 5,
};

}  // namespace game
