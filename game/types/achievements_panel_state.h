#pragma once

namespace game {

// Whether the missions panel is open or closed.
enum class AchievementsPanelState : int {
    None = 0,
    Open = 1,
    Close = 2,
};

}  // namespace game
