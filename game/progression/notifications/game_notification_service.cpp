/*
 * Works out the numbers shown as game notifications and creates the entities that announce them. A
 * quantity is computed on demand from the storages and services, with no count kept here, so a
 * change elsewhere needs an update request before a display can follow it. Such a request names
 * just a type, and GetGameNotificationQuantity gives the number for that type.
 * RequestBadgeRecounts is the entry for code that holds the services and not this one.
 */
#include "game/progression/notifications/game_notification_service.h"

#include "game/core/services.h"
#include "game/core/time/time_validation_service.h"
#include "game/data/data.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/offers/offers_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/progression/missions/missions_service.h"
#include "game/progression/rank/league_rewards_progress.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/types/shop_type.h"

namespace game {

using engine::ecs::Matcher;

// The trophy group takes those that are finished and not yet claimed, so a trophy stops matching
// as soon as it is marked as claimed.
GameNotificationService::GameNotificationService(Contexts& contexts, PrefsService& prefsService,
                                                 RankService& rankService, MissionsService& missionsService,
                                                 const BankService& bankService, OffersService& offersService,
                                                 const ITimeValidationService& timeValidationService,
                                                 const ITimeService& timeService)
    : Service(contexts),
      prefsService_(prefsService),
      rankService_(rankService),
      missionsService_(missionsService),
      bankService_(bankService),
      offersService_(offersService),
      timeValidationService_(timeValidationService),
      timeService_(timeService),
      unclaimedTrophies_(
          contexts.trophy->GetGroup(Matcher::AllOf({TrophyMatcher::Finished()}).NoneOf({TrophyMatcher::Claimed()}))) {}

std::int64_t GameNotificationService::Gears() const { return Balance(contexts_.meta->gearsEntity()); }

std::int64_t GameNotificationService::Now() const {
    return ServerOrDeviceTimestamp(timeValidationService_, timeService_);
}

// Shared by ShopItems and TimedStoreOffers, so that the shop's total and the offers' own number
// agree.
int GameNotificationService::TimedOffersCount() const {
    return offersService_.GetOffersCountForGameNotifications(timeValidationService_, timeService_);
}

int GameNotificationService::GetGameNotificationQuantity(GameNotificationType type) const {
    ShellsStorage& shells = ShellsStorage::Player(prefsService_);
    switch (type) {
        case GameNotificationType::QuantityRewardsLeague: {
            // Without rank data or its leagues there is nothing to claim from, and the count is 0.
            const LeaguesData* leagues = Data::Rank() ? Data::Rank()->Leagues() : nullptr;
            return leagues ? LeagueRewardsProgress(prefsService_)
                                 .AchievedNotClaimedRewardsCount(*leagues, rankService_.GetMaxAchievedRank())
                           : 0;
        }
        case GameNotificationType::UpgradeCards: return CardsProgress::GetCanBeUpgradedCardsCount(prefsService_);
        case GameNotificationType::UpgradeCars: return shells.GetCanBeUpgradedScrollCarsCount(Gears());
        case GameNotificationType::UpgradeCardsAndCars:
            // Takes in the cars in slots as well, which UpgradeCars leaves out: with 2 cards, 1
            // slot car and 3 scroll cars ready this gives 6, and UpgradeCars gives 3. Both car
            // counts get the full gears balance; neither is reduced by what the other would spend.
            return CardsProgress::GetCanBeUpgradedCardsCount(prefsService_) +
                   shells.GetCanBeUpgradedSlotCarsCount(Gears()) + shells.GetCanBeUpgradedScrollCarsCount(Gears());
        // The bank is asked here without a shop type and the timed offers are added on top, while
        // the four cases below each ask for a single type.
        case GameNotificationType::ShopItems: return bankService_.GetGameNotificationsCount(Now()) + TimedOffersCount();
        case GameNotificationType::ShopChestForFree:
            return bankService_.GetGameNotificationsCount(ShopType::Chest, Now());
        case GameNotificationType::ShopCoinsForAds:
            return bankService_.GetGameNotificationsCount(ShopType::Coin, Now());
        case GameNotificationType::ShopGemsForAds: return bankService_.GetGameNotificationsCount(ShopType::Gem, Now());
        case GameNotificationType::ShopCardForAds: return bankService_.GetGameNotificationsCount(ShopType::Card, Now());
        case GameNotificationType::TimedStoreOffers: return TimedOffersCount();
        case GameNotificationType::Missions:
            // The chest reward adds at most one: two completed missions and a reward ready to
            // claim give 3.
            return missionsService_.completedMissionsCount() + (missionsService_.isDailyRewardFullfilled() ? 1 : 0);
        case GameNotificationType::NewElementsCollection:
            return CardsProgress::GetNewCollectionCardsCount(prefsService_) +
                   CarsProgress::NewCollectionCarsCount(prefsService_);
        case GameNotificationType::NewCollectionCards: return CardsProgress::GetNewCollectionCardsCount(prefsService_);
        case GameNotificationType::NewCollectionCars: return CarsProgress::NewCollectionCarsCount(prefsService_);
        case GameNotificationType::NotClaimedFinishedTrophies: return NotClaimedFinishedTrophiesCount();
        case GameNotificationType::NewCards: return CardsProgress::GetNewCardsCount(prefsService_);
        case GameNotificationType::NewCars: return shells.GetNewScrollShellsCount();
        case GameNotificationType::NewInHangar:
            // Covers slots, scroll and cards, so it can be above zero while NewCars, which looks
            // at the scroll alone, is 0.
            return shells.GetNewSlotShellsCount() + shells.GetNewScrollShellsCount() +
                   CardsProgress::GetNewCardsCount(prefsService_);
        // None ends here as well, so an update request for it leads to 0.
        default: return 0;
    }
}

// The entity carries the type and the update mark but no quantity: it asks for a recount.
// CreateGameNotification is the counterpart that brings a known number and no mark.
void GameNotificationService::CreateGameNotificationUpdate(GameNotificationType type) {
    GameEntity& request = contexts_.game->CreateEntity();
    request.AddGameNotification(type);
    request.isGameNotificationUpdate(true);
}

// Makes one request entity for each entry and merges nothing, so a type listed twice is requested
// twice; an empty list creates none.
void GameNotificationService::CreateGameNotificationUpdates(std::initializer_list<GameNotificationType> types) {
    for (const GameNotificationType type : types) CreateGameNotificationUpdate(type);
}

void GameNotificationService::CreateGameNotification(GameNotificationType type, int quantity) {
    GameEntity& notification = contexts_.game->CreateEntity();
    notification.AddGameNotification(type);
    notification.AddGameNotificationQuantity(quantity);
}

// An item that fits no kind still creates a request, of type None.
void GameNotificationService::CreateShopItemNotificationUpdate(const ShopEntity& shopEntity) {
    CreateGameNotificationUpdate(GetNotificationTypeByItemForAds(shopEntity));
}

// The order decides for an item with several marks: one that is both coins for ads and an offer is
// reported as ShopCoinsForAds, since the offer is tested last.
GameNotificationType GameNotificationService::GetNotificationTypeByItemForAds(const ShopEntity& shopEntity) {
    if (shopEntity.isCoinsForAds()) return GameNotificationType::ShopCoinsForAds;
    if (shopEntity.isGemsForAds()) return GameNotificationType::ShopGemsForAds;
    if (shopEntity.isChestForFree()) return GameNotificationType::ShopChestForFree;
    if (shopEntity.isCardForAds()) return GameNotificationType::ShopCardForAds;
    if (shopEntity.hasOffer()) return GameNotificationType::TimedStoreOffers;
    return GameNotificationType::None;
}

void RequestBadgeRecounts(Services& services, std::initializer_list<GameNotificationType> types) {
    // With no notification service there is nothing to recount and the request is dropped, so
    // callers need no check of their own.
    if (GameNotificationService* notifications = services.gameNotificationService()) {
        notifications->CreateGameNotificationUpdates(types);
    }
}

}  // namespace game
