#pragma once

namespace game {

// The shine effects on a card.
enum class VfxCardType : int {
    None = 0,
    ShineIdle = 1,
    ShineRare = 2,
};

}  // namespace game
