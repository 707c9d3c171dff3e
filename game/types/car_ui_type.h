#pragma once

namespace game {

// The user-interface elements attached to a car in a race.
enum class CarUiType : int {
    LoadingView = 1,
    HealthBar = 2,
    IncomingDamage = 3,
    Healing = 4,
};

}  // namespace game
