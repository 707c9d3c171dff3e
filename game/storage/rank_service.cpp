#include "game/storage/rank_service.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/data.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"

namespace game {

RankService::RankService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts), prefsService_(prefsService) {}

// A league beyond the master league, from a damaged save, reads as the master league.
int RankService::MaxAchievedLeague() const {
    const RankData* data = Data::Rank();
    const LeaguesData* leagues = data != nullptr ? data->Leagues() : nullptr;
    const int master = (leagues != nullptr ? leagues->NonMasterLeaguesCount() : 0) + 1;
    return ReadSavedInt(prefsService_, MaxAchievedLeagueKey, 1, 1, master, "Rank");
}

void RankService::SetMaxAchievedLeague(int league) { prefsService_.SetInt(MaxAchievedLeagueKey, league); }

int RankService::GetMaxAchievedRank() const { return ReadSavedCount(prefsService_, MaxAchievedRankKey, "Rank"); }

int RankService::DefaultRank() {
    const RankData* data = Data::Rank();
    return data != nullptr ? data->defaultRank : 0;
}

int RankService::GetOnlineRankDeltaForPlaceByLeague(int league, int place) {
    const RankData* data = Data::Rank();
    if (data == nullptr) return 0;
    const auto& table = data->defaultRanksDeltaForPlaceByLeague;
    // A table shorter than the places or leagues it is asked about moves the rank by nothing rather than reading
    // past its end.
    if (place < 1 || static_cast<std::size_t>(place) > table.size()) return 0;
    const auto& row = table[place - 1];
    if (league < 1 || static_cast<std::size_t>(league) > row.size()) return 0;
    return row[league - 1];
}

int RankService::GetOnlineRankDeltaForPlayer(int league, int place, bool hasLeft) {
    const int delta = GetOnlineRankDeltaForPlaceByLeague(league, place);
    return hasLeft ? std::min(delta, 0) : delta;
}

int RankService::GetLeagueForRank(std::int64_t rank) {
    const RankData* data = Data::Rank();
    const LeaguesData* leagues = data != nullptr ? data->Leagues() : nullptr;
    const int count = leagues != nullptr ? leagues->NonMasterLeaguesCount() : 0;
    for (int league = 1; league <= count; ++league) {
        if (rank < leagues->GetLeagueTopRank(league)) return league;
    }
    return count + 1;
}

int RankService::GetCurrentLeague() const {
    const MetaEntity* rank = contexts_.meta->rankEntity();
    return GetLeagueForRank(rank != nullptr && rank->hasLong() ? rank->longValue().value : GetPersistedRank());
}

// A negative rank, from a damaged save, reads as none, stored so at once: it could never be stored again itself.
std::int64_t RankService::GetPersistedRank() const {
    return ReadSavedLong(prefsService_, RankKey, DefaultRank(), 0, std::numeric_limits<std::int64_t>::max(), "Rank");
}

void RankService::PersistRank(std::int64_t rank) {
    if (rank < 0) throw std::logic_error("Rank value can't be negative");
    if (GetMaxAchievedRank() < rank) {
        const auto capped = std::min<std::int64_t>(rank, std::numeric_limits<std::int32_t>::max());
        prefsService_.SetInt(MaxAchievedRankKey, static_cast<std::int32_t>(capped));
    }
    prefsService_.SetLong(RankKey, rank);
}

}  // namespace game
