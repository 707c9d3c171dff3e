#pragma once

namespace game {

// The class of a car and of the cards that suit it.
enum class CarClassType : int {
    None = 0,
    Damage = 1,
    Speed = 2,
    Defense = 3,
};

}  // namespace game
