#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LeagueData;
class LeagueLink;

// The leagues that divide the rank ladder. Numbered leagues run from 1 up; above them all is the master league. Each
// league's own asset (its steps and look) loads when first asked for and stays.
class LeaguesData {
public:
    static constexpr int MasterLeagueNumber = -1;

    int NonMasterLeaguesCount() const { return nonMasterLeaguesCount; }

    // The league of a number, loaded on first use; null when its asset does not load.
    // Where a league's asset lives: "Data/Rank/Leagues/Rank_leagues_" and the number, or "master".
    static std::string LeaguePath(int leagueNumber);
    const LeagueData* GetNonMasterLeague(int leagueNumber) const;
    const LeagueData* GetMasterLeague() const { return GetNonMasterLeague(MasterLeagueNumber); }
    // The first rank above league n. Throws std::out_of_range outside 1 .. the number of top ranks.
    int GetLeagueTopRank(int leagueNumber) const;
    // The rank of the next step above startRank within the league of startRank; -1 at or above the numbered leagues.
    int GetNextRewardRank(int startRank) const;
    // Extra coins of the day's first online win; place and league are clamped into the table.
    int GetOnlineDailyWinCoins(int place, int league) const;

    // The reached steps of the numbered leagues, walked from the bottom up to the first step not reached, for which
    // `counted` holds (the player's progress with the rewards says which are claimed or seen).
    int CountReachedSteps(int maxAchievedRank, const std::function<bool(const LeagueLink&)>& counted) const;

    static void Describe(engine::TypeBuilder<LeaguesData>& type);

    int nonMasterLeaguesCount = 0;
    std::vector<int> leagueTopRanks;
    std::vector<std::vector<int>> onlineDailyWinCoinsForPlaceByLeague;

private:
    mutable std::map<int, const LeagueData*> cache_;
};

}  // namespace game
