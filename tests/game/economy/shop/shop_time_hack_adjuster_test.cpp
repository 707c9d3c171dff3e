/*
 * Checks how the adjuster turns end times kept in prefs into the TimeRemaining of shop entities,
 * counting from a server time that the caller hands over. The flags on an entity pick its stored
 * end, and an end that is not later than the given time takes the component away.
 */
#include "game/economy/shop/shop_time_hack_adjuster.h"

#include <gtest/gtest.h>

#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

constexpr std::int64_t kServerTime = 1'700'000'000;

class ShopAdsAndFreeItemsTimeHackAdjusterTest : public testsupport::ServiceTest {
protected:
    ShopAdsAndFreeItemsTimeHackAdjuster adjuster_{contexts_, prefs_};
};

TEST_F(ShopAdsAndFreeItemsTimeHackAdjusterTest, TimersFollowTheStoredEndsOnTheServerClock) {
    auto& coins = contexts_.shop->CreateEntity();
    coins.isCoinsForAds(true);
    coins.ReplaceTimeRemaining(9999);  // what the device clock made of it
    // It starts with no TimeRemaining, so Adjust has to add one; the coins end, 100 seconds off,
    // wins over the gems end, 7 off.
    auto& both = contexts_.shop->CreateEntity();
    both.isGemsForAds(true);
    both.isCoinsForAds(true);
    auto& card = contexts_.shop->CreateEntity();
    card.isCardForAds(true);
    card.ReplaceTimeRemaining(5);
    auto& chest = contexts_.shop->CreateEntity();
    chest.isChestForFree(true);
    chest.ReplaceTimeRemaining(5);

    prefs_.SetLong("ads_coins_open_time", kServerTime + 100);
    prefs_.SetLong("ads_gems_open_time", kServerTime + 7);
    prefs_.SetLong("ads_chest_open_time", kServerTime);  // ends now: run out
    adjuster_.Adjust(kServerTime);

    EXPECT_FLOAT_EQ(coins.timeRemaining().value, 100.0f);
    EXPECT_FLOAT_EQ(both.timeRemaining().value, 100.0f);  // coins comes first
    EXPECT_FALSE(chest.hasTimeRemaining());
    EXPECT_FALSE(card.hasTimeRemaining());  // nothing stored reads 0, long past
}

}  // namespace
}  // namespace game
