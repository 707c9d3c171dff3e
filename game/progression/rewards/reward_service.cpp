/*
 * Credits lists of prizes to the player's stored property, reports them to analytics and hands
 * them to the rewards screen as UI entities. Both the chest path and the ready-made list path run
 * the same three steps: SavePlayerRewards, then CreateRewardEntity, then ShowRewardScreen. The
 * first step writes the new car ids into the reward objects, and the second shares those same
 * objects with the screen. The player therefore owns the prizes before anything is drawn, and the
 * views only present them. A chest call with several givers repeats the first two steps per giver
 * but changes the screen once.
 */
#include "game/progression/rewards/reward_service.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/base/random.h"
#include "engine/types/type_builder.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/currencies/currency_service.h"
#include "game/model/analytics.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/types/achievement_type.h"
#include "game/types/chest_serialized.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/game_state.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/reward_entity_type.h"
#include "modules/framework/json/json.h"

namespace game {

namespace {

namespace json = modules::general::compact_json;

// These strings go out as the "unlock_type" of the analytics events, so a changed spelling changes
// the reports. A value outside the list is sent as its number.
std::string RewardTypeName(RewardService::RewardType type) {
    switch (type) {
        case RewardService::RewardType::None: return "None";
        case RewardService::RewardType::Match: return "Match";
        case RewardService::RewardType::Chest: return "Chest";
        case RewardService::RewardType::Mission: return "Mission";
        case RewardService::RewardType::InGamePurchase: return "InGamePurchase";
        case RewardService::RewardType::Advertisement: return "Advertisement";
        case RewardService::RewardType::DailyGifts: return "DailyGifts";
    }
    return std::to_string(static_cast<int>(type));
}

// The summary's name of a currency.
std::string SummaryKey(CurrencyType currency) {
    // Used only as a key in the summary of an opened chest. Currencies beyond these three share
    // the key "none".
    switch (currency) {
        case CurrencyType::Coin: return "coins";
        case CurrencyType::Gem: return "gems";
        case CurrencyType::Gear: return "gear";
        default: return "none";
    }
}

// The lambda takes an unsigned char because std::tolower is undefined for the negative values that
// a plain char may hold.
std::string LowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A card or a car bought or found in a chest says so in its report.
void AddSourceParameters(AnalyticsParameters& parameters, const RewardService::RewardInfo& info) {
    // The two branches read different fields of the info: a purchase fills in its price, a chest
    // its type. The other reward types add no parameters.
    if (info.rewardType == RewardService::RewardType::InGamePurchase) {
        parameters.Set("currency_type", std::string(ToString(info.currencyType)));
        parameters.Set("currency_amount", info.currencyAmount);
    } else if (info.rewardType == RewardService::RewardType::Chest) {
        parameters.Set("chest_type", std::string(ToString(info.chestType)));
    }
}

}  // namespace

RewardService::RewardService(Contexts& contexts, ChestsService& chestsService, AnalyticsService& analyticsService,
                             CurrencyService& currencyService, PrefsService& prefsService, RankService& rankService)
    : Service(contexts),
      chestsService_(chestsService),
      analyticsService_(analyticsService),
      currencyService_(currencyService),
      prefsService_(prefsService),
      rankService_(rankService) {}

RewardService::~RewardService() = default;

// Hangar chests take this way. The order matters: the opening data is read first, since the id and
// the giver are still needed after the chest's record is removed and its entity marked destroyed.
void RewardService::AddRewardsFromChest(ChestEntity& chest, bool isAllowReplaceShells) {
    if (chest.hasChestHangarState() && chest.chestHangarState().state == ChestSerialized::State::TimeRemaining) {
        chest.ReplaceChestHangarState(ChestSerialized::State::Open);
    }
    // Held by value, not by reference, so it stays valid whatever happens to the entity's
    // components below.
    const OpeningChestComponent opening = chest.openingChest();
    chestsService_.RemoveChest(opening.id);
    chest.isDestroyed(true);
    // Placement None has two effects further on: SavePlayerRewards leaves out the "chest_get"
    // event, and the chest's money is booked under the plain Chest activity.
    AddRewardsFromChest(ChestPlacementType::None, isAllowReplaceShells, opening.id.ToString(), {opening.idGiver});
}

void RewardService::AddRewardsFromChest(ChestPlacementType chestPlacementType, bool isAllowReplaceShells,
                                        std::string chestId, const std::vector<std::string>& chestGiversId) {
    // Thrown before anything is drawn or credited, so a call with no givers leaves the player's
    // property untouched.
    if (chestGiversId.empty()) throw std::invalid_argument("Not has chest givers!");
    if (chestId.empty()) chestId = "none";
    const PlayerCollection collection(prefsService_);
    // An offer bought for money gives every card that it names, also of a rarity that the player has not opened yet.
    const ContentDraw draw{rankService_.GetCurrentLeague(), collection, GameRandom::Get(),
                           chestPlacementType == ChestPlacementType::OfferPurchase};
    // Each giver makes its own batch, with its own chest type, opening time and UI entity. Two
    // givers thus give two entities, while the chest id and the draw are shared.
    for (const std::string& giverId : chestGiversId) {
        const IChestGiver& giver = Data::Chests()->GetChestGiverData(giverId);
        const ChestGiverResult result = giver.GenerateResult(draw);
        RewardInfo info;
        info.rewardType = RewardType::Chest;
        info.chestId = chestId;
        info.chestOpeningTime = result.openingTime();
        info.chestType = giver.GenerateChestType(draw.league);
        info.chestPlacementType = chestPlacementType;
        // A list of its own, because CreateRewardEntity below sorts it in place.
        Rewards rewards = result.rewardCards();
        SavePlayerRewards(rewards, info);
        CreateRewardEntity(rewards, info, isAllowReplaceShells);
    }
    // Called once after the loop, so that all batches exist before the game state changes and the
    // state to return to is recorded a single time.
    ShowRewardScreen(AchievementType::None);
}

void RewardService::AddRewards(Rewards rewards, const RewardInfo& rewardInfo) {
    AddRewards(std::move(rewards), rewardInfo, AchievementType::None);
}

// The list is taken by value since both steps below need to change it: the first writes ids into
// its cars, the second reorders it.
void RewardService::AddRewards(Rewards rewards, const RewardInfo& rewardInfo, AchievementType targetAchievementType) {
    SavePlayerRewards(rewards, rewardInfo);
    CreateRewardEntity(rewards, rewardInfo, true);
    ShowRewardScreen(targetAchievementType);
}

void RewardService::SavePlayerRewards(Rewards& rewards, const RewardInfo& info) {
    // RewardType::None still credits every prize, but sends no events and makes no roll counter
    // for a car.
    const bool reported = info.rewardType != RewardType::None;
    const std::string unlockType = RewardTypeName(info.rewardType);
    json::Value summary = json::Value::Dictionary();
    for (const auto& reward : rewards) {
        // Empty entries are passed over here, yet they stay in the list and count towards the
        // quantity that CreateRewardEntity stores.
        if (!reward) continue;
        if (const auto* money = dynamic_cast<const MoneyRewardCardResult*>(reward.get())) {
            EarnCurrency(*contexts_.meta, money->currencyType,
                         GetCurrencyGetActivityType(info.rewardType, info.chestPlacementType), money->quantity);
            // Stored in this frame with the chest's removal, so that a kill leaves the chest or its coins.
            currencyService_.PersistCurrency(money->currencyType);
            if (!reported) continue;
            summary.Set(json::Value(SummaryKey(money->currencyType)), json::Value(money->quantity));
            analyticsService_.CreateFirebaseEvent("unlock_content",
                                                  {{"content_class", std::string("Currency")},
                                                   {"content_type", std::string(ToString(money->currencyType))},
                                                   {"unlock_type", unlockType},
                                                   {"currency_amount", money->quantity}});
        } else if (const auto* card = dynamic_cast<const AbilityRewardCardResult*>(reward.get())) {
            CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(card->abilityType, prefsService_);
            // A bought offer may give a card that the map has not opened yet: held, it is open to chests and the shop.
            if (!progress.IsUnlocked()) progress.UnlockCard();
            // Copies are added to those already held: 3 stored and 5 won leave 8. The card is
            // unlocked first, so the copies go to an open card.
            progress.SetQuantity(progress.Quantity() + card->quantity);
            if (!reported) continue;
            summary.Set(json::Value(std::string(ToString(card->abilityType))), json::Value(card->quantity));
            AnalyticsParameters parameters{{"content_class", std::string("Card")},
                                           {"content_type", std::string(ToString(card->abilityType))},
                                           {"unlock_type", unlockType}};
            AddSourceParameters(parameters, info);
            analyticsService_.CreateFirebaseEvent("unlock_content", parameters);
        } else if (auto* shell = dynamic_cast<ShellRewardCardResult*>(reward.get())) {
            // A new id at each crediting keeps two otherwise equal cars apart in storage. It must
            // be set before AddShells takes the car, and as the reward object is shared, the
            // rewards screen sees the same id.
            shell->shell.id = GameRandom::Get().NewGuid().ToString();
            ShellsStorage::Player(prefsService_).AddShells({shell->shell});
            if (!reported) continue;
            // The car starts with an empty list and a count of zero under its new id, which is why
            // this comes after the id is made.
            contexts_.analytics->CreateEntity().AddCarRollCounter(shell->shell.id,
                                                                  std::make_shared<std::vector<std::string>>(), 0);
            AnalyticsParameters parameters{{"content_class", std::string("Car")},
                                           {"content_type", std::string(ToString(shell->shell.carType))},
                                           {"unlock_type", unlockType}};
            AddSourceParameters(parameters, info);
            analyticsService_.CreateFirebaseEvent("unlock_content", parameters);
        }
    }
    // Everything below describes the opening of a chest. The type is Chest here, so reporting was
    // on and the loop has filled the summary.
    if (info.rewardType != RewardType::Chest) return;
    // Only chests handed over with a placement pass, for example a mission's or a daily gift's.
    // The open-finish data further down is written for hangar chests as well.
    if (info.chestPlacementType != ChestPlacementType::None) {
        contexts_.analytics->ReplaceChestOpenNow(info.chestOpeningTime);
        analyticsService_.CreateFirebaseEvent("chest_get",
                                              {{"chest_id", info.chestId},
                                               {"placement", LowerCase(std::string(ToString(info.chestPlacementType)))},
                                               {"type", std::string(ToString(info.chestType))},
                                               {"skipped", 0}});
    }
    contexts_.analytics->ReplaceChestOpenFinish(info.chestId, std::string(ToString(info.chestType)),
                                                info.chestOpeningTime, json::Json::Serialize(summary));
}

void RewardService::CreateRewardEntity(Rewards& rewards, const RewardInfo& rewardInfo, bool isAllowReplaceShells) {
    // Sorting upwards and then reversing puts cars first, then cards from the highest rarity down,
    // then money. The reversal also turns round entries that compare equal: coins, common A,
    // common B, car becomes car, common B, common A, coins.
    std::ranges::stable_sort(rewards, RewardsComparer{});
    std::ranges::reverse(rewards);
    UiEntity& entity = contexts_.ui->CreateEntity();
    // The entity gets its own copy of the list but shares the reward objects in it, so later
    // reordering by the caller does not reach the screen.
    entity.AddRewards(std::make_shared<Rewards>(rewards));
    entity.AddRewardsQuantity(static_cast<std::int32_t>(rewards.size()));
    if (isAllowReplaceShells) entity.isAllowReplaceShells(true);
    if (rewardInfo.rewardType == RewardType::Chest) {
        entity.isRewardsShowAllCards(true);
        entity.AddChest(rewardInfo.chestType);
    }
}

void RewardService::ShowRewardScreen(AchievementType targetAchievementType) {
    UiEntity& entity = contexts_.ui->CreateEntity();
    // The current state has to be read before the switch to Reward below, or the screen would
    // record itself as the place to return to.
    entity.AddTargetOpenedScreen(contexts_.game->gameState().state);
    if (targetAchievementType != AchievementType::None) entity.ReplaceTargetOpenedAchievement(targetAchievementType);
    contexts_.game->ReplaceGameState(GameState::Reward);
}

// The placement counts only for chests. A chest from OfferPurchase is booked as InAppPurchase,
// while Match gives MatchResult whatever the placement is.
CurrencyEarnActivityType RewardService::GetCurrencyGetActivityType(RewardType rewardType,
                                                                   ChestPlacementType chestPlacementType) {
    switch (rewardType) {
        case RewardType::Match: return CurrencyEarnActivityType::MatchResult;
        case RewardType::Chest:
            switch (chestPlacementType) {
                case ChestPlacementType::League: return CurrencyEarnActivityType::LeagueReward;
                case ChestPlacementType::Mission: return CurrencyEarnActivityType::DailyMissionReward;
                case ChestPlacementType::DailyGift: return CurrencyEarnActivityType::DailyGiftsReward;
                case ChestPlacementType::Subscription:
                case ChestPlacementType::OfferPurchase: return CurrencyEarnActivityType::InAppPurchase;
                // Hangar chests land here, as they arrive with placement None.
                default: return CurrencyEarnActivityType::Chest;
            }
        case RewardType::Mission: return CurrencyEarnActivityType::DailyMissionReward;
        case RewardType::InGamePurchase: return CurrencyEarnActivityType::InAppPurchase;
        case RewardType::Advertisement: return CurrencyEarnActivityType::Ads;
        case RewardType::DailyGifts: return CurrencyEarnActivityType::DailyGiftsReward;
        case RewardType::None: break;
    }
    return CurrencyEarnActivityType::None;
}

// A null pointer is accepted and gives None, since dynamic_cast of null yields null.
RewardEntityType RewardService::GetRewardEntityType(const BaseRewardCardResult* reward) {
    if (dynamic_cast<const MoneyRewardCardResult*>(reward)) return RewardEntityType::Money;
    if (dynamic_cast<const AbilityRewardCardResult*>(reward)) return RewardEntityType::AbilityCard;
    if (dynamic_cast<const ShellRewardCardResult*>(reward)) return RewardEntityType::Shell;
    return RewardEntityType::None;
}

// Only for ability cards: the cast is to a reference, so another kind of reward throws
// std::bad_cast. Callers check the type first.
RarityType RewardService::GetAbilityRarityTypeRewardCard(const BaseRewardCardResult& reward) {
    const auto& card = dynamic_cast<const AbilityRewardCardResult&>(reward);
    return Data::Cards()->GetCardData(card.abilityType)->cardRarityType;
}

bool RewardService::RewardsComparer::operator()(const std::shared_ptr<BaseRewardCardResult>& left,
                                                const std::shared_ptr<BaseRewardCardResult>& right) const {
    // Types are compared before anything else, so the casts below act only on two rewards of the
    // same known kind.
    const RewardEntityType leftType = GetRewardEntityType(left.get());
    const RewardEntityType rightType = GetRewardEntityType(right.get());
    if (leftType != rightType) return leftType < rightType;
    if (leftType == RewardEntityType::AbilityCard) {
        return GetAbilityRarityTypeRewardCard(*left) < GetAbilityRarityTypeRewardCard(*right);
    }
    if (leftType == RewardEntityType::Money) {
        return static_cast<const MoneyRewardCardResult&>(*left).currencyType <
               static_cast<const MoneyRewardCardResult&>(*right).currencyType;
    }
    // Two cars, or two empty entries, count as equal. Returning false both ways keeps the strict
    // ordering that the sort requires.
    return false;
}

}  // namespace game
