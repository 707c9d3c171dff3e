#pragma once

namespace game {

// The lists of the missions panel: the daily missions and the quests.
enum class AchievementType : int {
    None = 0,
    Daily = 1,
    Quest = 2,
};

}  // namespace game
