#pragma once

#include <string>

#include "game/types/chest_type.h"

namespace game {

// The chest given for finishing a number of daily missions, and how many are finished toward it.
struct DailyMissionReward {
    int missionsCount = 0;
    int fullfilledMissions = 0;
    ChestType chestType = ChestType::Advertisement;
    std::string chestGiverID = "empty";

    // The same reward, whatever the progress toward it.
    friend bool operator==(const DailyMissionReward& a, const DailyMissionReward& b) {
        return a.missionsCount == b.missionsCount && a.chestType == b.chestType && a.chestGiverID == b.chestGiverID;
    }
};

}  // namespace game
