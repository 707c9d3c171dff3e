#pragma once

#include <string>

#include "game/data/trophies/trophy_data.h"

namespace game {

class TrophyEntity;
class TrophyService;

// Calls `visit.template operator()<T>()` with the stage asset type of the group; does nothing for a string that
// names no group.
template <class Visit>
void VisitTrophyDataType(const std::string& group, Visit&& visit) {
    if (group == TrophyGroups::AbilitySuccess)
        visit.template operator()<AbilitySuccessTrophyData>();
    else if (group == TrophyGroups::AbilityUse)
        visit.template operator()<AbilityUseTrophyData>();
    else if (group == TrophyGroups::AbsorbDamage)
        visit.template operator()<AbsorbDamageTrophyData>();
    else if (group == TrophyGroups::BossWin)
        visit.template operator()<BossWinTrophyData>();
    else if (group == TrophyGroups::EnergyUse)
        visit.template operator()<EnergyUseTrophyData>();
    else if (group == TrophyGroups::FinishAsLast)
        visit.template operator()<FinishAsLastTrophyData>();
    else if (group == TrophyGroups::GetDamage)
        visit.template operator()<GetDamageTrophyData>();
    else if (group == TrophyGroups::Healing)
        visit.template operator()<HealingTrophyData>();
    else if (group == TrophyGroups::Kill)
        visit.template operator()<KillTrophyData>();
    else if (group == TrophyGroups::LeagueReach)
        visit.template operator()<LeagueReachTrophyData>();
    else if (group == TrophyGroups::PursuitWavesPassed)
        visit.template operator()<PursuitWavesPassedTrophyData>();
    else if (group == TrophyGroups::RaceWin)
        visit.template operator()<RaceWinTrophyData>();
    else if (group == TrophyGroups::RaceWinStreak)
        visit.template operator()<RaceWinStreakTrophyData>();
    else if (group == TrophyGroups::RocketUse)
        visit.template operator()<RocketUseTrophyData>();
}

// Puts a stage of a trophy line on its entity: its name, which keys its counted progress, what the group counts,
// the progress so far toward the stage's target, its texts and reward.
class TrophyEntityReplacer {
public:
    explicit TrophyEntityReplacer(TrophyService& trophyService) : trophyService_(trophyService) {}

    // A group string that names no group, or a stage of another group's kind, leaves the trophy as it is.
    void Replace(const std::string& group, TrophyEntity& trophy, const BaseTrophyData& trophyData);

private:
    TrophyService& trophyService_;
};

}  // namespace game
