#pragma once

namespace game {

// The activity through which currency was earned, reported with every currency gain.
enum class CurrencyEarnActivityType : int {
    None = 0,
    MatchResult = 1,
    Chest = 2,
    DailyMission = 3,
    DailyMissionReward = 4,
    Trophies = 5,
    LeagueReward = 6,
    Spray = 7,
    Ads = 8,
    InAppPurchase = 9,
    DailyGifts = 10,
    DailyGiftsReward = 11,
    ShopFree = 12,
    ShopAds = 13,
};

}  // namespace game
