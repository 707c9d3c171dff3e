#pragma once

namespace game {

// Why the player left a race.
enum class LeaveType : int {
    None = 0,
    NoNetwork = 1,
    PauseApp = 2,
    ButtonInGame = 3,
};

}  // namespace game
