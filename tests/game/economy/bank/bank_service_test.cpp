/*
 * Tests the bank against the shipped shop data: which packs a mini bank offers, how its cells come
 * and go with the popup, and when free items open and show a badge. The bank service creates the
 * popups and cells as entities, and the bank systems then fill or clear them in a pass that the
 * tests start with Execute. Open times and seen marks are read from the stored preferences and
 * compared with a time that the test passes in, so no real clock is involved.
 */
#include "game/economy/bank/bank_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/application.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/app/view_paths.h"
#include "game/core/internet/internet_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/bank/bank_systems.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/currency_type.h"
#include "game/types/popup_type.h"
#include "game/types/shop_type.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using modules::general::TargetSettings;

// The bank service is declared last because it takes the shop, rank and analytics services, which
// must be built first. The data types are registered in the constructor body, before a test reads
// the shipped data.
class BankTest : public testsupport::ShippedContentTest {
protected:
    BankTest() {
        RegisterShopDataTypes(engine::Types());
        RegisterOffersDataTypes(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterViewPaths();
        application_.identifier = "com.example.racer";
        TargetSettings::UseApplication(&application_);
        // A fixed large time, so that the stored open times can be set a few seconds before or
        // after it.
        clock_.timestamp = 1'800'000'000;
    }
    // The settings point at a member of this fixture, so the pointer is cleared before that member
    // is destroyed.
    ~BankTest() override { TargetSettings::UseApplication(nullptr); }

    int MiniBankEvents() const {
        int count = 0;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
            // The condition is added as 0 or 1, so the loop counts the matching events.
            count += entity->hasFirebaseEvent() && entity->firebaseEvent().name == "minibank_enter";
        }
        return count;
    }
    // A cell belongs to a popup when its handler is that very entity, compared by address. Cells
    // already marked as destroyed are returned too.
    std::vector<ShopEntity*> CellsOf(const UiEntity& popup) {
        std::vector<ShopEntity*> cells;
        std::vector<engine::ecs::Ref<ShopEntity>> buffer;
        for (const auto& cell : contexts_.shop->GetEntities(buffer)) {
            if (cell->isBankCell() && cell->uiHandler().handler.get() == &popup) cells.push_back(cell.get());
        }
        return cells;
    }
    // Gives the first popup of the type that is not marked as destroyed. It throws when there is
    // none, so a failed opening ends the test there instead of giving a bad reference.
    UiEntity& OpenedPopup(PopupType type) {
        std::vector<engine::ecs::Ref<UiEntity>> buffer;
        for (const auto& entity : contexts_.ui->GetEntities(buffer)) {
            if (entity->hasPopup() && entity->popup().type == type && !entity->isDestroyed()) return *entity;
        }
        throw std::logic_error("no such popup");
    }

    engine::ApplicationInfo application_;
    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    ShopService shop_{contexts_, prefs_, internet_};
    RankService rank_{contexts_, prefs_};
    BankService bank_{contexts_, shop_, prefs_, rank_, analytics_};
};

// The shipped packs: gems of 80, 450, 1000, 2200, 6000 and 13000; coins of 1200, 6500, 14000, 30000 and 80000.
TEST_F(BankTest, TheMiniBankOffersTheSmallestPackThatCoversTheShortfallAndOneTwoPacksLarger) {
    // A shortfall of 81 gems is more than the pack of 80, so the first offer is 450 and the
    // second, two packs on, is 2200. Near the top there are not enough larger packs: 6000 pairs
    // with the last one, 13000. When 6001 would need the last pack itself, the first offer steps
    // back to 6000, so the two offers stay different. Coins behave alike: 30001 gives 30000 and
    // 80000.
    const std::vector<std::tuple<CurrencyType, std::int64_t, int, int>> cases = {
        {CurrencyType::Gem, 5, 80, 1000},         {CurrencyType::Gem, 80, 80, 1000},
        {CurrencyType::Gem, 81, 450, 2200},       {CurrencyType::Gem, 2000, 2200, 13000},
        {CurrencyType::Gem, 6000, 6000, 13000},   {CurrencyType::Gem, 6001, 6000, 13000},
        {CurrencyType::Gem, 9000, 6000, 13000},   {CurrencyType::Coin, 120, 1200, 14000},
        {CurrencyType::Coin, 7000, 14000, 80000}, {CurrencyType::Coin, 30001, 30000, 80000},
    };
    for (const auto& [currency, shortfall, first, second] : cases) {
        const auto packs = bank_.GetShopCurrencyDataForMiniBank(currency, shortfall);
        EXPECT_EQ(packs[0]->currencyAmount, first) << shortfall;
        EXPECT_EQ(packs[1]->currencyAmount, second) << shortfall;
    }
}

TEST_F(BankTest, AnOpenedMiniBankGetsItsTwoPacksAndLosesThemAsItCloses) {
    BankSystems systems(contexts_, bank_);
    // Two mini banks are opened side by side, so the test can tell whether the cells of one are
    // kept apart from those of the other. Of the two, one is expected to send a minibank_enter
    // event.
    bank_.CreateMiniBank(CurrencyType::Coin, 120, "card_upgrade");
    bank_.CreateMiniBank(CurrencyType::Gem, 5, "");
    EXPECT_EQ(MiniBankEvents(), 1);
    // The cells are made by this pass, not by CreateMiniBank, so they are looked up after it.
    systems.Execute();

    UiEntity& coins = OpenedPopup(PopupType::MiniBankCoins);
    UiEntity& gems = OpenedPopup(PopupType::MiniBankGems);
    EXPECT_TRUE(coins.isBlur());
    EXPECT_EQ(coins.miniBankDifference().value, 120);
    const auto coinCells = CellsOf(coins);
    ASSERT_EQ(coinCells.size(), 2u);
    // A shortfall of 120 coins is covered by the smallest pack, 1200, and the pack two places on
    // is 14000; the larger one carries the ribbon.
    EXPECT_EQ(coinCells[0]->longValue().value, 1200);
    EXPECT_EQ(coinCells[1]->longValue().value, 14000);
    EXPECT_EQ(coinCells[1]->ribbon().type, BankCellRibbonType::MostPopular);
    EXPECT_FALSE(coinCells[0]->hasRibbon());
    EXPECT_EQ(coinCells[0]->productId().value, ShopItemsRepository::GetProductId("coins_pack_1"));
    EXPECT_EQ(CellsOf(gems).size(), 2u);
    EXPECT_EQ(contexts_.stats->miniBank().state, MiniBankComponent::State::Skip);

    // Closing is a mark on the popup. The next pass must pass it on to the popup's two cells and
    // leave those of the gem popup alone, which is why the cells found earlier can still be read.
    coins.isDestroyed(true);
    systems.Execute();
    EXPECT_TRUE(coinCells[0]->isDestroyed());
    EXPECT_TRUE(coinCells[1]->isDestroyed());
    for (ShopEntity* cell : CellsOf(gems)) EXPECT_FALSE(cell->isDestroyed());
}

TEST_F(BankTest, SubscriptionOffersLockWhileASubscriptionRuns) {
    BankSystems systems(contexts_, bank_);
    ShopEntity& offer = contexts_.shop->CreateEntity();
    offer.isSubscriptionOffer(true);
    contexts_.subscription->isActiveSubscription(true);
    // The lock follows the subscription in both directions, and each change takes effect with the
    // next pass of the systems.
    systems.Execute();
    EXPECT_TRUE(offer.isUnavailable());
    contexts_.subscription->isActiveSubscription(false);
    systems.Execute();
    EXPECT_FALSE(offer.isUnavailable());
}

TEST_F(BankTest, AFreeItemWaitsForItsStoredOpenTime) {
    UiEntity& screen = contexts_.ui->CreateEntity();
    const ShopItemsData& items = Data::ShopData()->shopItems;
    // An open time 100 seconds ahead gives the cell a remaining time of 100; one that passed 5
    // seconds ago, as for the gems below, gives no remaining time at all.
    prefs_.SetLong("ads_coins_open_time", clock_.timestamp + 100);
    ShopEntity& coins = bank_.CreateShopCurrencyForAdsCell(*items.CoinsForAdsData(), screen, clock_.timestamp);
    EXPECT_TRUE(coins.isCoinsForAds());
    EXPECT_FLOAT_EQ(coins.timeRemaining().value, 100.0f);
    prefs_.SetLong("ads_gems_open_time", clock_.timestamp - 5);
    ShopEntity& gems = bank_.CreateShopCurrencyForAdsCell(*items.GemsForAdsData(), screen, clock_.timestamp);
    EXPECT_TRUE(gems.isGemsForAds());
    EXPECT_FALSE(gems.hasTimeRemaining());
    // Of the two cells made above, one waiting and one open, a single item is expected in this
    // list.
    EXPECT_EQ(bank_.ItemsForAdsForNotifications().size(), 1u);
}

TEST_F(BankTest, AFreeItemsBadgeCountsOnlyAnOpenUnseenItemWithoutASubscription) {
    const int rankForShow = Data::ShopData()->shopItems.ChestForAdsData()->rankForShow;
    // No open time has been stored yet, and the item counts as open, so the badge shows 1.
    EXPECT_EQ(bank_.GetGameNotificationsCount(ShopType::Coin, clock_.timestamp), 1);
    // Moving the coins' open time 10 seconds ahead takes their badge away, while the gems keep
    // theirs, as the times are stored per item.
    prefs_.SetLong("ads_coins_open_time", clock_.timestamp + 10);
    EXPECT_EQ(bank_.GetGameNotificationsCount(ShopType::Coin, clock_.timestamp), 0);
    EXPECT_EQ(bank_.GetGameNotificationsCount(ShopType::Gem, clock_.timestamp), 1);
    // The gems are still open here; being marked as seen is enough to drop their badge.
    prefs_.SetBool("game_notification_showed_timed_gems", true);
    EXPECT_EQ(bank_.GetGameNotificationsCount(ShopType::Gem, clock_.timestamp), 0);
    // The chest has a rank condition from the shipped data, so the expected count depends on it: 0
    // if a rank above zero is needed, otherwise 1.
    EXPECT_EQ(bank_.GetGameNotificationsCount(ShopType::Chest, clock_.timestamp), rankForShow > 0 ? 0 : 1);
    EXPECT_EQ(bank_.GetGameNotificationsCount(ShopType::Offer, clock_.timestamp), 0);
    contexts_.subscription->isActiveSubscription(true);
    // This overload takes no shop type and gives one count for the bank; with a subscription
    // running it must be 0.
    EXPECT_EQ(bank_.GetGameNotificationsCount(clock_.timestamp), 0);
}

}  // namespace
}  // namespace game
