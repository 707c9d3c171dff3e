#pragma once

namespace game {

// What an ability did to the car it reached: its effect took hold, or a shield stopped it.
enum class AbilityResultType : int {
    None = 0,
    Success = 1,
    Blocked = 2,
};

}  // namespace game
