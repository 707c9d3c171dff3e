#pragma once

#include <memory>

#include "game/data/content_draw.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"

namespace game {

class MetaContext;
class RewardService;

// Makes the gift of a day of the daily-gift calendar from its tuning: money goes to the balance, cards, shells and
// chests through the reward screen. Cards and shells are drawn over the player's collection and the dice.
class DailyGiftRewards final : public IDailyGiftRewardFactory {
public:
    DailyGiftRewards(const ContentDraw& draw, MetaContext& meta, RewardService& rewards);

    // A currency other than coins, gems and gears, or a chest giver that does not resolve, is an error of the data.
    std::shared_ptr<IDailyGiftReward> CreateDailyGiftReward(const DailyGiftGenerator& gift) const override;
    // A card of the rarity that the player has collected, else a collected common card, else None: only one that a car
    // the player owns can take into its card places, as copies of a card built into every car would count for nothing.
    static CardType GetCardType(RarityType rarityType, const ContentDraw& draw);

private:
    ContentDraw draw_;
    MetaContext& meta_;
    RewardService& rewards_;
};

}  // namespace game
