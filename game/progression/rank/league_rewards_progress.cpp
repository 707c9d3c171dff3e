/*
 * Keeps two flags for each ladder step in the prefs and counts the reached steps on which one is
 * still unset. Nothing is cached here, so objects made for a single question agree with each
 * other.
 */
#include "game/progression/rank/league_rewards_progress.h"

#include <string>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/league/league_link.h"
#include "game/data/league/leagues_data.h"

namespace game {

namespace {

// A step at rank 300 is saved under league_reward_300 and discovered_300. The number is the step's
// rank and not its place in the ladder, so giving a step another rank in the data parts it from
// its saved flags.
std::string KeyOf(const char* prefix, const LeagueLink& link) { return prefix + std::to_string(link.actualValue); }

}  // namespace

bool LeagueRewardsProgress::IsClaimed(const LeagueLink& link) const {
    return ReadSavedFlag(prefs_, KeyOf(RewardPrefix, link), false, "Rank");
}

void LeagueRewardsProgress::SetClaimed(const LeagueLink& link, bool claimed) {
    prefs_.SetBool(KeyOf(RewardPrefix, link), claimed);
}

bool LeagueRewardsProgress::IsDiscovered(const LeagueLink& link) const {
    return ReadSavedFlag(prefs_, KeyOf(DiscoveredPrefix, link), false, "Rank");
}

void LeagueRewardsProgress::SetDiscovered(const LeagueLink& link, bool discovered) {
    prefs_.SetBool(KeyOf(DiscoveredPrefix, link), discovered);
}

int LeagueRewardsProgress::AchievedNotClaimedRewardsCount(const LeaguesData& leagues, int maxAchievedRank) const {
    return leagues.CountReachedSteps(maxAchievedRank, [this](const LeagueLink& link) { return !IsClaimed(link); });
}

int LeagueRewardsProgress::AchievedNotDiscoveredRewardsCount(const LeaguesData& leagues, int maxAchievedRank) const {
    return leagues.CountReachedSteps(maxAchievedRank, [this](const LeagueLink& link) { return !IsDiscovered(link); });
}

}  // namespace game
