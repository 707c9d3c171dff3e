/*
 * Gives access to the rank settings and, through them, to the leagues, and registers the types
 * that the ladder is made of. Registration also requests the rank asset and sets up a content
 * check of the ladder. That check compares the separate league assets with the table of top ranks,
 * which no single type's rule can do because each sees one object.
 */
#include "game/data/league/rank_data.h"

#include <mutex>
#include <string>

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/league/league_data.h"
#include "game/data/league/leagues_data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot rankData;

// The ladder holds together when every numbered league and the master league load, and each numbered league's last
// step is its top rank, which the next-reward search relies on.
bool HasWholeLadder(engine::Resources& resources, std::string_view, std::string& reason) {
    // The check reads through the resources it is given and leaves the caches of RankData and
    // LeaguesData untouched. The type passed to Find is the one that the cast relies on.
    const auto* leagues =
        static_cast<const LeaguesData*>(resources.Find(RankData::LeaguesPath, engine::TypeOf<LeaguesData>(), reason));
    if (leagues == nullptr) return false;
    for (int number = 1; number <= leagues->NonMasterLeaguesCount(); ++number) {
        const auto* league = static_cast<const LeagueData*>(
            resources.Find(LeaguesData::LeaguePath(number), engine::TypeOf<LeagueData>(), reason));
        if (league == nullptr) return false;
        // A league without a top rank is told by the leagues' own rule.
        const bool hasTop = number <= static_cast<int>(leagues->leagueTopRanks.size());
        // The order of the tests matters: GetLeagueTopRank throws for a number beyond the table,
        // and LeagueRank throws for a league without steps, so hasTop and the empty test come
        // first.
        if (hasTop && (league->links.empty() || league->LeagueRank() != leagues->GetLeagueTopRank(number))) {
            reason = "league " + std::to_string(number) + "'s last step is not its top rank " +
                     std::to_string(leagues->GetLeagueTopRank(number));
            return false;
        }
    }
    return resources.Find(LeaguesData::LeaguePath(LeaguesData::MasterLeagueNumber), engine::TypeOf<LeagueData>(),
                          reason) != nullptr;
}

}  // namespace

const RankData* Data::Rank() { return Cached<RankData>(&Data::rank, rankData); }

const LeaguesData* RankData::Leagues() const {
    // A null result is not remembered as final: the next call tries to load again.
    if (leaguesData_ == nullptr) leaguesData_ = Data::Load<LeaguesData>(LeaguesPath);
    return leaguesData_;
}

// The pointer to the leagues is left out because it is filled at run time, not read from content.
void RankData::Describe(engine::TypeBuilder<RankData>& type) {
    type.Name("RankData")
        .Constructor<>()
        .Field("defaultRank", &RankData::defaultRank)
        .Field("defaultRanksDeltaForPlaceByLeague", &RankData::defaultRanksDeltaForPlaceByLeague);
}

void RegisterLeagueDataTypes(engine::TypeRegistry& types) {
    types.Add<LeagueRewardType>();
    types.Add<LeagueLink>();
    types.Add<LeagueData>();
    types.Add<LeaguesData>();
    types.Add<RankData>();
    Data::RequestSubAsset<RankData>("rank", &Data::rank);
    engine::ContentRequests::SetKeyCheck("league ladder", HasWholeLadder);
    // Registration may run more than once, for one registry after another; the key is still
    // requested once per process, while the types, the asset request and the check are set on each
    // run. The key's name must match the one given to SetKeyCheck.
    static std::once_flag requested;
    std::call_once(requested, [] { engine::ContentRequests::Key("league ladder", "every league", "the rank ladder"); });
}

}  // namespace game
