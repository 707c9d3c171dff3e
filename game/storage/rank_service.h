#pragma once

#include <cstdint>

#include "game/core/service.h"

namespace game {

class PrefsService;

// The player's standing in the leagues: the rank is a count of league points, and the leagues it passes through
// are remembered so that reaching a new one is shown once.
class RankService final : public Service {
public:
    static constexpr const char* RankKey = "rank";
    static constexpr const char* MaxAchievedRankKey = "max_achieved_rank";
    static constexpr const char* MaxAchievedLeagueKey = "max_achieved_league";

    RankService(Contexts& contexts, PrefsService& prefsService);

    // Where a new player starts; 0 when the rank configuration is missing.
    static int DefaultRank();
    // The league points that an online race's finish place gives or takes in a league; 0 without a table entry.
    static int GetOnlineRankDeltaForPlaceByLeague(int league, int place);
    // The league points that the player's own online result brings: its place's, but a race that the player left
    // counts as a loss and gains nothing, though it costs what its place costs.
    static int GetOnlineRankDeltaForPlayer(int league, int place, bool hasLeft);
    // Leagues 1..n end below their top ranks; a rank at or above the last top rank is in the master league, n + 1.
    static int GetLeagueForRank(std::int64_t rank);
    int GetCurrentLeague() const;
    // The stored rank, or the starting rank when none is stored.
    std::int64_t GetPersistedRank() const;
    // Stores a rank and raises the highest rank held to it; a negative rank is refused.
    void PersistRank(std::int64_t rank);

    // The highest league whose arrival has been shown; 1 before any.
    int MaxAchievedLeague() const;
    void SetMaxAchievedLeague(int league);
    // The highest rank ever held; a falling rank never lowers it.
    int GetMaxAchievedRank() const;

private:
    PrefsService& prefsService_;
};

}  // namespace game
