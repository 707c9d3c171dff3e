#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/service.h"
#include "game/economy/shop/reward_giver.h"
#include "game/types/chest_placement_type.h"

namespace game {

class AnalyticsService;
class ChestEntity;
class ChestsService;
class CurrencyService;
class PrefsService;
class RankService;
struct BaseRewardCardResult;
enum class AchievementType : int;
enum class CurrencyEarnActivityType : int;
enum class RarityType : int;
enum class RewardEntityType : int;

// Turns prizes into the player's property and shows them on the rewards screen. A prize is an amount of a currency,
// copies of an ability card or a car shell. A chest is filled at the moment it is opened, its prizes are credited at
// once, and the game switches to the rewards screen, which returns to the state it came from. Missions, purchases,
// adverts, daily gifts and the developer menu hand their finished lists here too.
class RewardService final : public Service, public RewardGiver {
public:
    // The settings and the rank serve the chests that it fills: the player's cards and the league decide them.
    RewardService(Contexts& contexts, ChestsService& chestsService, AnalyticsService& analyticsService,
                  CurrencyService& currencyService, PrefsService& prefsService, RankService& rankService);
    ~RewardService() override;

    // Opens the chest of a hangar slot: a counting chest is set open first, its saved record goes, and the entity is
    // destroyed before the screen changes.
    void AddRewardsFromChest(ChestEntity& chest, bool isAllowReplaceShells);
    void AddRewardsFromChest(ChestPlacementType chestPlacementType, bool isAllowReplaceShells, std::string chestId,
                             const std::vector<std::string>& chestGiversId) override;
    void AddRewards(Rewards rewards, const RewardInfo& rewardInfo) override;
    // Credits a finished list, hands it to the rewards screen with shells allowed to replace the garage's, and shows
    // the screen, which then opens the missions list of the achievement type unless it is None.
    void AddRewards(Rewards rewards, const RewardInfo& rewardInfo, AchievementType targetAchievementType);
    // Credits every prize and reports it. Money asks for a save, so that a prize is not lost to a kill.
    void SavePlayerRewards(Rewards& rewards, const RewardInfo& rewardInfo);
    // Orders the list as the screen shows it (in place) and makes the rewards screen's entity.
    void CreateRewardEntity(Rewards& rewards, const RewardInfo& rewardInfo, bool isAllowReplaceShells);
    void ShowRewardScreen(AchievementType targetAchievementType);

    static CurrencyEarnActivityType GetCurrencyGetActivityType(RewardType rewardType,
                                                               ChestPlacementType chestPlacementType);
    static RewardEntityType GetRewardEntityType(const BaseRewardCardResult* reward);
    static RarityType GetAbilityRarityTypeRewardCard(const BaseRewardCardResult& reward);

    // Money before cards before shells; cards by rarity, money by currency; any other pair is equal.
    struct RewardsComparer {
        bool operator()(const std::shared_ptr<BaseRewardCardResult>& left,
                        const std::shared_ptr<BaseRewardCardResult>& right) const;
    };

private:
    ChestsService& chestsService_;
    AnalyticsService& analyticsService_;
    CurrencyService& currencyService_;
    PrefsService& prefsService_;
    RankService& rankService_;
};

}  // namespace game
