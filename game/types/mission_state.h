#pragma once

namespace game {

// The state of a mission.
enum class MissionState : int {
    None = 0,
    Active = 1,
    Completed = 2,
    Inactive = 3,
    Unavailable = 4,
};

}  // namespace game
