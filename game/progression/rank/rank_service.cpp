/*
 * Passes each question straight to the prefs, with league 1 and rank 0 as the fallbacks;
 * SetMaxAchievedLeague stores what it is given, even a lower league.
 */
#include "game/progression/rank/rank_service.h"

#include "game/core/prefs/prefs_service.h"

namespace game {

RankService::RankService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts), prefsService_(prefsService) {}

int RankService::MaxAchievedLeague() const { return prefsService_.GetInt(MaxAchievedLeagueKey, 1); }

void RankService::SetMaxAchievedLeague(int league) { prefsService_.SetInt(MaxAchievedLeagueKey, league); }

int RankService::GetMaxAchievedRank() const { return prefsService_.GetInt(MaxAchievedRankKey, 0); }

}  // namespace game
