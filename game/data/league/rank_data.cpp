#include "game/data/league/rank_data.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/league/league_data.h"
#include "game/data/league/leagues_data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot rankData;

}  // namespace

const RankData* Data::Rank() { return Cached<RankData>(&Data::rank, rankData); }

const LeaguesData* RankData::Leagues() const {
    if (leaguesData_ == nullptr) leaguesData_ = Data::Load<LeaguesData>(LeaguesPath);
    return leaguesData_;
}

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
}

}  // namespace game
