#pragma once

namespace game {

class LeagueLink;
class LeaguesData;
class PrefsService;

// The player's progress with the rewards of the rank ladder: which steps they have claimed, and which the league
// screen has shown them as reached. Both flags are saved under the step's rank, so two steps of the same rank share
// them.
class LeagueRewardsProgress {
public:
    static constexpr const char* RewardPrefix = "league_reward_";
    static constexpr const char* DiscoveredPrefix = "discovered_";

    explicit LeagueRewardsProgress(PrefsService& prefs) : prefs_(prefs) {}

    bool IsClaimed(const LeagueLink& link) const;
    void SetClaimed(const LeagueLink& link, bool claimed);
    bool IsDiscovered(const LeagueLink& link) const;
    void SetDiscovered(const LeagueLink& link, bool discovered);

    // The reached steps of the numbered leagues, walked from the bottom up to the first step not reached, that are
    // not claimed (not discovered).
    int AchievedNotClaimedRewardsCount(const LeaguesData& leagues, int maxAchievedRank) const;
    int AchievedNotDiscoveredRewardsCount(const LeaguesData& leagues, int maxAchievedRank) const;

private:
    PrefsService& prefs_;
};

}  // namespace game
