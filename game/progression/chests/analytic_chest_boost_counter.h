#pragma once

#include <string>

namespace game {

class PrefsService;

// Counts, per chest, the videos that sped it up, so that the report of its opening can say how many it took.
class AnalyticChestBoostCounter {
public:
    static constexpr const char* ChestBoostCounterPrefix = "id_chest_boost_counter_";

    explicit AnalyticChestBoostCounter(PrefsService& prefs) : prefs_(prefs) {}

    int GetCountChestBoost(const std::string& chestId) const;
    void IncrementCountChestBoost(const std::string& chestId);
    void DeleteCountChestBoost(const std::string& chestId);

private:
    PrefsService& prefs_;
};

}  // namespace game
