/*
 * Gives each badge a plain number, not a bit flag, so values can't be combined: UpgradeCards |
 * UpgradeCars is 2 | 3 = 3, which is UpgradeCars again, not UpgradeCardsAndCars.
 */
#pragma once

namespace game {

// The in-game notification badges (counters on buttons and tabs).
enum class GameNotificationType : int {
    None = 0,
    QuantityRewardsLeague = 1,
    UpgradeCards = 2,
    UpgradeCars = 3,
    UpgradeCardsAndCars = 4,
    ShopItems = 5,
    ShopChestForFree = 6,
    ShopCoinsForAds = 7,
    ShopGemsForAds = 8,
    Missions = 9,
    ShopCardForAds = 10,
    NewElementsCollection = 11,
    NewCollectionCards = 12,
    NewCollectionCars = 13,
    NotClaimedFinishedTrophies = 14,
    TimedStoreOffers = 15,
    NewCards = 16,
    NewCars = 17,
    NewInHangar = 18,
};

}  // namespace game
