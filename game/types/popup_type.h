/*
 * Gives each popup a fixed number, written out for every entry. The numbers leave gaps at 1, 14 to
 * 24 and 29, so a new popup needs an unused number of its own, and the existing ones keep theirs.
 */
#pragma once

namespace game {

// The popups.
enum class PopupType : int {
    Card = 0,
    MiniBankCoins = 2,
    MiniBankGems = 3,
    Shell = 4,
    ShellCard = 5,
    Settings = 6,
    ChestBoost = 7,
    Message = 8,
    ConnectionLost = 9,
    RestorePurchase = 10,
    AlreadyHaveSubscription = 11,
    RateUs = 12,
    LeagueReward = 13,
    IntegerDynamic = 25,
    SwitchPlane = 26,
    ShellDust = 27,
    ModeSelectLocked = 28,
    AllowNotifications = 30,
    CollectionCar = 31,
    CollectionCard = 32,
    NotificationSettings = 33,
    StarterPack = 34,
    TrophyRewardCar = 35,
    TrophyRewardAbility = 36,
    ShellLevelWarning = 37,
    Fuel = 38,
    ShellEmptySlots = 39,
    DailyGifts = 40,
    ChangeName = 41,
    DailyGiftsContinue = 42,
    UnlockedNewContent = 43,
    SubscriptionFull = 44,
    SubscriptionWeek = 45,
    SubscriptionUnlimited = 46,
    SubscriptionReward = 47,
    MiniEvent = 48,
    // Zero is Card, so a value-initialised PopupType names a real popup; "no popup" has to be set
    // explicitly.
    None = 1000,
};

}  // namespace game
