#pragma once

#include <string>

#include "game/types/chest_type.h"
#include "game/types/currency_type.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LeaguesData;

enum class LeagueRewardType : int { None = 0, Currency = 1, Chest = 2 };

// One step of the rank ladder. Reaching its rank (ever, not only now) makes its reward claimable; whether the player
// has claimed it or seen it reached is their progress (`LeagueRewardsProgress`).
class LeagueLink {
public:
    // Reached once the highest rank the player ever held is at least this step's.
    bool IsAchieved(int maxAchievedRank) const { return maxAchievedRank >= actualValue; }

    // The width of this step on the ladder: from the step below it, which for a league's first step is the last
    // step of the league before (or rank 0 below league 1).
    int GetRange(const LeaguesData& leagues, int selfLeagueNumber, int selfIndexInLeague) const;
    // Whether this is the last step of its league.
    bool IsBorder(const LeaguesData& leagues, int selfLeagueNumber, int selfIndexInLeague) const;

    static void Describe(engine::TypeBuilder<LeagueLink>& type);

    int actualValue = 0;
    LeagueRewardType reward = LeagueRewardType::None;
    CurrencyType currencyType{};
    int currencyAmount = 0;
    ChestType chestType = ChestType::Common;
    std::string chestGiverID;
};

void Describe(engine::TypeBuilder<LeagueRewardType>& type);

}  // namespace game
