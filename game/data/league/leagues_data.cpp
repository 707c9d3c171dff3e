/*
 * Answers questions about the whole rank ladder from a table of top ranks, a table of daily coins
 * and the separately loaded league assets. GetNonMasterLeague is the way to those assets and keeps
 * what it loads, so the step searches can call it freely. The searches rely on order: top ranks
 * rise from league to league, and steps rise within a league.
 */
#include "game/data/league/leagues_data.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/data/league/league_data.h"

namespace game {

namespace {

// Row and column are held to the table's edges: in a table of three rows, row 4 reads row 2 and
// row -1 reads row 0. The column is clamped to the length of the chosen row, so rows may differ in
// length. Both emptiness checks must come before their clamp, whose upper bound would otherwise be
// -1, below the lower one.
int ClampedCell(const std::vector<std::vector<int>>& table, int row, int column) {
    if (table.empty()) throw std::out_of_range("LeaguesData: onlineDailyWinCoinsForPlaceByLeague is empty");
    const auto& line = table[static_cast<std::size_t>(std::clamp<int>(row, 0, static_cast<int>(table.size()) - 1))];
    if (line.empty()) throw std::out_of_range("LeaguesData: onlineDailyWinCoinsForPlaceByLeague has an empty row");
    return line[static_cast<std::size_t>(std::clamp<int>(column, 0, static_cast<int>(line.size()) - 1))];
}

}  // namespace

std::string LeaguesData::LeaguePath(int leagueNumber) {
    return std::string("Data/Rank/Leagues/Rank_leagues_") +
           (leagueNumber == MasterLeagueNumber ? std::string("master") : std::to_string(leagueNumber));
}

const LeagueData* LeaguesData::GetNonMasterLeague(int leagueNumber) const {
    const auto cached = cache_.find(leagueNumber);
    if (cached != cache_.end()) return cached->second;
    const LeagueData* league = Data::Load<LeagueData>(LeaguePath(leagueNumber));
    // The result is kept even when it is null, so a league that failed to load is not tried again
    // through this object.
    cache_.emplace(leagueNumber, league);
    return league;
}

int LeaguesData::GetLeagueTopRank(int leagueNumber) const {
    if (leagueNumber < 1 || leagueNumber > static_cast<int>(leagueTopRanks.size())) {
        throw std::out_of_range("LeaguesData: leagueTopRanks: no league " + std::to_string(leagueNumber));
    }
    return leagueTopRanks[static_cast<std::size_t>(leagueNumber - 1)];
}

// Picks the league first and then the step. With top ranks 100 and 250, rank 100 is not below 100
// and so belongs to league 2, where the first step above 100 is returned; rank 250 finds no league
// and gives -1.
int LeaguesData::GetNextRewardRank(int startRank) const {
    const auto above =
        std::find_if(leagueTopRanks.begin(), leagueTopRanks.end(), [startRank](int top) { return startRank < top; });
    // When no top rank is above startRank, the iterator is at the end and the number comes out one
    // past the last top rank.
    const int league = static_cast<int>(above - leagueTopRanks.begin()) + 1;
    if (league > nonMasterLeaguesCount) return -1;
    const LeagueData* data = GetNonMasterLeague(league);
    if (data != nullptr) {
        for (const LeagueLink& link : data->links) {
            if (link.actualValue > startRank) return link.actualValue;
        }
    }
    // The league's top rank is its last step, so a rank below the top always has a step above it.
    throw std::out_of_range("LeaguesData: league " + std::to_string(league) + " has no step above rank " +
                            std::to_string(startRank) + " (its last step must equal its top rank)");
}

int LeaguesData::GetOnlineDailyWinCoins(int place, int league) const {
    // Place and league count from 1 and the table from 0, hence the subtractions.
    return ClampedCell(onlineDailyWinCoinsForPlaceByLeague, place - 1, league - 1);
}

int LeaguesData::CountReachedSteps(int maxAchievedRank, const std::function<bool(const LeagueLink&)>& counted) const {
    int count = 0;
    for (int league = 1; league <= nonMasterLeaguesCount; ++league) {
        const LeagueData* data = GetNonMasterLeague(league);
        if (data == nullptr) continue;
        for (const LeagueLink& link : data->links) {
            // The whole walk ends here, not just this league, because later steps are higher
            // still. For steps 10, 20 and 30, 40 with a highest rank of 30, `counted` is asked
            // about 10, 20 and 30, and 40 ends the walk.
            if (!link.IsAchieved(maxAchievedRank)) return count;
            if (counted(link)) ++count;
        }
    }
    return count;
}

void LeaguesData::Describe(engine::TypeBuilder<LeaguesData>& type) {
    type.Name("LeaguesData")
        .Constructor<>()
        .Field("nonMasterLeaguesCount", &LeaguesData::nonMasterLeaguesCount)
        .Field("leagueTopRanks", &LeaguesData::leagueTopRanks)
        .Field("onlineDailyWinCoinsForPlaceByLeague", &LeaguesData::onlineDailyWinCoinsForPlaceByLeague);
    type.Rule([](const LeaguesData& data, engine::RuleSink& sink) {
        // More top ranks than leagues are accepted; GetNextRewardRank returns -1 for a league past
        // the count.
        if (static_cast<int>(data.leagueTopRanks.size()) < data.nonMasterLeaguesCount) {
            sink.Fail("leagueTopRanks", "needs a top rank for each numbered league");
        }
        if (!std::is_sorted(data.leagueTopRanks.begin(), data.leagueTopRanks.end())) {
            sink.Fail("leagueTopRanks", "must rise from league to league");
        }
        if (data.onlineDailyWinCoinsForPlaceByLeague.empty()) {
            sink.Fail("onlineDailyWinCoinsForPlaceByLeague", "needs at least one row");
        }
    });
}

}  // namespace game
