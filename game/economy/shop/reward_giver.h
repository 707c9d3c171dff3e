#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/types/chest_placement_type.h"
#include "game/types/chest_type.h"
#include "game/types/currency_type.h"

namespace game {

struct BaseRewardCardResult;

// What the shop hands on for the player to receive: a bought or video-paid prize, or the chests of a purchase, to be
// credited and shown. The progression's RewardService gives them; the shop reaches it through the services as this.
class RewardGiver {
public:
    using Rewards = std::vector<std::shared_ptr<BaseRewardCardResult>>;

    // Where a list of prizes comes from: the numbers are the ones the reports use.
    enum class RewardType : int {
        None = 0,
        Match = 1,
        Chest = 2,
        Mission = 3,
        InGamePurchase = 4,
        Advertisement = 6,
        DailyGifts = 7,
    };

    struct RewardInfo {
        // With None nothing is reported and the chest's summary stays empty.
        RewardType rewardType = RewardType::None;
        std::string chestId;
        float chestOpeningTime = 0;
        ChestType chestType{};
        ChestPlacementType chestPlacementType = ChestPlacementType::None;
        // For purchases: what was paid.
        CurrencyType currencyType = CurrencyType::None;
        std::int64_t currencyAmount = 0;
    };

    virtual ~RewardGiver() = default;

    // Opens one chest of each giver, each freshly filled, and shows the rewards screen once. An empty list of givers
    // is an error and credits nothing.
    virtual void AddRewardsFromChest(ChestPlacementType chestPlacementType, bool isAllowReplaceShells,
                                     std::string chestId, const std::vector<std::string>& chestGiversId) = 0;
    virtual void AddRewards(Rewards rewards, const RewardInfo& rewardInfo) = 0;
};

}  // namespace game
