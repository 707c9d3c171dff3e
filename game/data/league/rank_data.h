#pragma once

#include <vector>

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LeaguesData;

// The rank, the player's standing in league points: where a new player starts and how an online race moves it.
class RankData {
public:
    static constexpr const char* LeaguesPath = "Data/Rank/Leagues Data";

    // The leagues asset, loaded on first use; null when it does not load.
    const LeaguesData* Leagues() const;

    static void Describe(engine::TypeBuilder<RankData>& type);

    int defaultRank = 0;
    // Rows by race place (row p - 1 for place p), columns by league (column l - 1 for league l).
    std::vector<std::vector<int>> defaultRanksDeltaForPlaceByLeague;

private:
    mutable const LeaguesData* leaguesData_ = nullptr;
};

// Registers the rank and league types that content names.
void RegisterLeagueDataTypes(engine::TypeRegistry& types);

}  // namespace game
