#pragma once

#include <cmath>

namespace game {

// The user-interface elements attached to a car in a race.
enum class CarUiType : int {
    LoadingView = 1,
    HealthBar = 2,
    IncomingDamage = 3,
    Healing = 4,
};

// The whole number that a damage or healing popup shows for an amount: the nearest, halves to even.
inline int ShownCarNumber(float amount) { return static_cast<int>(std::nearbyint(amount)); }

}  // namespace game
