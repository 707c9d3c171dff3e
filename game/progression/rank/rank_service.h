#pragma once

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

    // The highest league whose arrival has been shown; 1 before any.
    int MaxAchievedLeague() const;
    void SetMaxAchievedLeague(int league);
    // The highest rank ever held; a falling rank never lowers it.
    int GetMaxAchievedRank() const;

private:
    PrefsService& prefsService_;
};

}  // namespace game
