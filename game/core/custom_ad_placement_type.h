/*
 * Holds the ad placements as compile-time data: named ids first, then a table that ties them to an
 * ad kind and a rule name. The rows are built from the constants, so an id is spelled out once and
 * the table follows it. A new placement needs a constant, a row and a larger table size.
 */
#pragma once

#include <array>
#include <string_view>

#include "modules/framework/abstraction/module_records.h"

namespace game {

// The game's ad placements: where in the game an ad may be offered or shown, each with its kind and the name of the
// availability rule that the advertising module keeps for it.
class CustomAdPlacementType {
public:
    // The ids are plain strings, so a misspelt literal elsewhere would still compile; using the
    // constants avoids that. They have to stand above kRows, whose initialiser sees only names
    // declared before it.
    static constexpr std::string_view ResultChest = "result_chest";
    static constexpr std::string_view ShopGems = "shop_gems";
    static constexpr std::string_view DoubleReward = "double_reward";
    static constexpr std::string_view ShopCoins = "shop_coins";
    static constexpr std::string_view RewardScreen = "reward_screen";
    static constexpr std::string_view DailyGifts = "daily_gifts";
    static constexpr std::string_view FuelRefill = "fuel_refill";
    // This id and the two below it are interstitials, those above are rewarded videos. The id
    // alone doesn't tell the kind: that is in its row.
    static constexpr std::string_view ChestTimer = "chest_timer";
    static constexpr std::string_view ShopChest = "shop_chest";
    static constexpr std::string_view ShopCards = "shop_cards";

    // Rows are filled by position, so the order of these fields is the order within the table's
    // braces. The table's size is written out: an eleventh row wouldn't compile, but taking one
    // away without lowering the 10 would leave an empty row at the end.
    struct Row {
        std::string_view placement;
        modules::general::abstraction::AdModule module;
        std::string_view availabilityParameter;
    };

    // Every placement in table order.
    static constexpr std::array<Row, 10> kRows{{
        {ResultChest, modules::general::abstraction::AdModule::RewardedVideo, "CustomAdPlacementType.ResultChest"},
        {ShopGems, modules::general::abstraction::AdModule::RewardedVideo, "CustomAdPlacementType.ShopGems"},
        {DoubleReward, modules::general::abstraction::AdModule::RewardedVideo, "CustomAdPlacementType.DoubleReward"},
        {ShopCoins, modules::general::abstraction::AdModule::RewardedVideo, "CustomAdPlacementType.ShopCoins"},
        {RewardScreen, modules::general::abstraction::AdModule::RewardedVideo, "CustomAdPlacementType.RewardScreen"},
        {DailyGifts, modules::general::abstraction::AdModule::RewardedVideo, "CustomAdPlacementType.DailyGifts"},
        {FuelRefill, modules::general::abstraction::AdModule::RewardedVideo, "CustomAdPlacementType.FuelRefill"},
        {ChestTimer, modules::general::abstraction::AdModule::Interstitial, "CustomAdPlacementType.ChestTimer"},
        {ShopChest, modules::general::abstraction::AdModule::Interstitial, "CustomAdPlacementType.ShopChest"},
        {ShopCards, modules::general::abstraction::AdModule::Interstitial, "CustomAdPlacementType.ShopCards"},
    }};
};

}  // namespace game
