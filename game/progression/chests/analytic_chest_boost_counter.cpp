#include "game/progression/chests/analytic_chest_boost_counter.h"

#include "game/core/prefs/prefs_service.h"

namespace game {

int AnalyticChestBoostCounter::GetCountChestBoost(const std::string& chestId) const {
    return prefs_.GetInt(ChestBoostCounterPrefix + chestId, 0);
}

void AnalyticChestBoostCounter::IncrementCountChestBoost(const std::string& chestId) {
    prefs_.SetInt(ChestBoostCounterPrefix + chestId, GetCountChestBoost(chestId) + 1);
}

void AnalyticChestBoostCounter::DeleteCountChestBoost(const std::string& chestId) {
    prefs_.DeleteKey(ChestBoostCounterPrefix + chestId);
}

}  // namespace game
