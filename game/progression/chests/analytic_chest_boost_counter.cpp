/*
 * Keeps a count per chest in the saved preferences, under the shared prefix followed by the
 * chest's id.
 */
#include "game/progression/chests/analytic_chest_boost_counter.h"

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"

namespace game {

int AnalyticChestBoostCounter::GetCountChestBoost(const std::string& chestId) const {
    return ReadSavedCount(prefs_, ChestBoostCounterPrefix + chestId, "Chests");
}

void AnalyticChestBoostCounter::IncrementCountChestBoost(const std::string& chestId) {
    IncrementSavedCount(prefs_, ChestBoostCounterPrefix + chestId, "Chests");
}

void AnalyticChestBoostCounter::DeleteCountChestBoost(const std::string& chestId) {
    // Removes the key itself instead of writing 0, so finished chests leave no entries behind.
    prefs_.DeleteKey(ChestBoostCounterPrefix + chestId);
}

}  // namespace game
