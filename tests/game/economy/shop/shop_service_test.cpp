#include "game/economy/shop/shop_service.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/types/type_registry.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/other/subscription_data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/data/shop/shop_items_data.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/purchase_actions.h"
#include "game/economy/shop/purchase_components_cleanup_system.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_purchase_repository.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_type.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/economy/shop/fake_store.h"
#include "tests/game/economy/shop/pending_purchases.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using modules::general::TargetSettings;

class ShopTest : public testsupport::ShippedContentTest {
protected:
    ShopTest() {
        application_.identifier = "com.example.racer";
        TargetSettings::UseApplication(&application_);
        RegisterShopDataTypes(engine::Types());
        RegisterOffersDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        modules::http::HttpEnvironment::UseReachability([this] { return reachable_; });
    }
    ~ShopTest() override {
        modules::general::Services::Reset();  // a test's store stays in the module locator otherwise
        modules::http::HttpEnvironment::UseReachability(nullptr);
        TargetSettings::UseApplication(nullptr);
    }

    // One frame step of the scheduler that the repository hands its work to.
    static void Step(float seconds = 1.0f / 60.0f) {
        static_cast<modules::general::Scheduler&>(*modules::general::Scheduler::Instance()).FrameStep(seconds, seconds);
    }

    engine::ApplicationInfo application_;
    bool reachable_ = true;
    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    ShopItemsRepository items_{contexts_, prefs_, internet_};
};

TEST_F(ShopTest, ProductIdsFollowTheApplicationAsTheStoreDoes) {
    EXPECT_EQ(ShopItemsRepository::GetProductId("gems_pack_1"), "com.example.racer.iap.gems_pack_1");
    EXPECT_EQ(ShopItemsRepository::GetShopItemId("com.example.racer.iap.gems_pack_1"), "gems_pack_1");
    EXPECT_EQ(ShopItemsRepository::GetShopItemId("noads"), "noads");
}

TEST_F(ShopTest, PurchasedFlagsArePerProduct) {
    const std::string noAds = ShopItemsRepository::GetProductId("noads");
    EXPECT_FALSE(items_.IsPurchased(noAds));
    items_.SetPurchased(noAds);
    EXPECT_TRUE(items_.IsPurchased(noAds));
    EXPECT_TRUE(prefs_.GetBool("purchased_com.example.racer.iap.noads", false));
    EXPECT_FALSE(items_.IsPurchased(ShopItemsRepository::GetProductId("starter_pack")));
    items_.DeleteSavedPrefsPurchased(noAds);
    EXPECT_FALSE(prefs_.HasKey("purchased_com.example.racer.iap.noads"));
}

TEST(ShopPrices, PlainPriceTextsAreNumbersAndOthersZero) {
    const std::pair<const char*, float> cases[] = {
        {"129.99", 129.99f}, {"4,99", 4.99f}, {" 1 299 ", 1299.0f}, {"7", 7.0f},  {".5", 0.5f},
        {"", 0.0f},          {"-3", 0.0f},    {"1.299,00", 0.0f},   {"$5", 0.0f}, {".", 0.0f},
    };
    for (const auto& [text, price] : cases) EXPECT_FLOAT_EQ(ShopService::ParseRealPrice(text), price) << text;
}

TEST_F(ShopTest, APurchaseOutcomeLastsOneFrame) {
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.AddProductId("com.example.racer.iap.coins_pack_1");
    cell.AddPurchaseTransactionState(modules::general::abstraction::PurchaseTransactionState::Failed);
    ShopEntity& bought = contexts_.shop->CreateEntity();
    bought.AddPurchaseTransactionState(modules::general::abstraction::PurchaseTransactionState::Purchased);
    bought.AddPurchaseInfo(nullptr);
    PurchaseComponentsCleanupSystem cleanup(contexts_);
    cleanup.Cleanup();
    EXPECT_FALSE(cell.hasPurchaseTransactionState());
    EXPECT_TRUE(cell.hasProductId());
    EXPECT_FALSE(bought.hasPurchaseTransactionState() || bought.hasPurchaseInfo());
}

namespace iap = modules::general::abstraction::in_app_purchase;
using fakestore::Bought;
using fakestore::FakeStore;
using fakestore::Product;
using fakestore::Refusal;

TEST_F(ShopTest, ARefusedPurchaseMarksItsRequestersFailedOnTheMainThread) {
    const std::string coins = ShopItemsRepository::GetProductId("coins_pack_1");
    ShopEntity& asking = contexts_.shop->CreateEntity();
    asking.AddProductId(coins);
    asking.isPurchaseRequested(true);
    ShopEntity& other = contexts_.shop->CreateEntity();
    other.AddProductId(ShopItemsRepository::GetProductId("gems_pack_1"));
    other.isPurchaseRequested(true);
    contexts_.ui->isLoading(true);

    ShopPurchaseRepository purchases(contexts_, prefs_);
    // The store's call takes nothing there; the requesters are marked on the main thread's step.
    EXPECT_FALSE(purchases.StoreManager_PurchaseComplete(std::make_shared<Refusal>(coins)));
    EXPECT_FALSE(asking.hasPurchaseTransactionState());
    auto& scheduler = static_cast<modules::general::Scheduler&>(*modules::general::Scheduler::Instance());
    scheduler.FrameStep(1.0f / 60.0f, 1.0f / 60.0f);
    ASSERT_TRUE(asking.hasPurchaseTransactionState());
    EXPECT_EQ(asking.purchaseTransactionState().value, iap::PurchaseTransactionState::Failed);
    EXPECT_FALSE(asking.isPurchaseRequested());
    EXPECT_TRUE(other.isPurchaseRequested());
    EXPECT_FALSE(other.hasPurchaseTransactionState());
    EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
}

// A pack of the content goes onto the balance as an in-app earning, found by the product delivered, and the balance
// is stored at once; a product that is no pack is not this action's business.
TEST_F(ShopTest, ACurrencyPackAddsItsAmountToTheBalanceAndStoresIt) {
    CurrencyService currencies(contexts_, prefs_);
    prefs_.SetLong("currency_gems", 10);
    contexts_.meta->isGems(true);
    MetaEntity& gems = *contexts_.meta->gemsEntity();
    gems.AddLong(7);
    gems.AddAnalyticsCurrencyEarn(CurrencyEarnActivityType::MatchResult, 3);
    const auto packs = Data::ShopData()->shopItems.GemsData();
    const auto pack = std::ranges::find(packs, std::string("gems_pack_2"), &ShopCurrencyData::shopItemId);
    ASSERT_NE(pack, packs.end());
    const std::int64_t amount = (*pack)->currencyAmount;

    CurrencyPurchaseAction action(*contexts_.meta, currencies);
    action.RunIfNeeded(std::make_shared<Bought>(ShopItemsRepository::GetProductId("gems_pack_2")));
    EXPECT_EQ(gems.longValue().value, 7 + amount);
    EXPECT_EQ(prefs_.GetLong("currency_gems", 0), 7 + amount);
    EXPECT_EQ(gems.analyticsCurrencyEarn().activityType, CurrencyEarnActivityType::InAppPurchase);
    EXPECT_EQ(gems.analyticsCurrencyEarn().earnAmountValue, 3 + amount);

    action.RunIfNeeded(std::make_shared<Bought>(ShopItemsRepository::GetProductId("starter_pack")));
    EXPECT_EQ(gems.longValue().value, 7 + amount);
}

TEST_F(ShopTest, TheProductsAreThePacksOffersAndSubscriptionsOfTheContent) {
    const auto& ids = items_.AllProductIds();
    for (const char* item : {"coins_pack_1", "gems_pack_6", "starter_pack", "noads", "diamondweekly"}) {
        EXPECT_TRUE(ids.contains(ShopItemsRepository::GetProductId(item))) << item;
    }
    EXPECT_EQ(ids.size(), Data::ShopData()->shopItems.CoinsData().size() +
                              Data::ShopData()->shopItems.GemsData().size() + Data::Offers()->offers.size() +
                              Data::Subscription()->shopItemIds.size());
}

// The packs files' own rule: each bigger pack of coins or gems gives more of its currency for each dollar of its price,
// so the biggest, and only it, wears the best value's ribbon.
TEST_F(ShopTest, EachBiggerPackGivesMoreForEachDollar) {
    const ShopItemsData& shipped = Data::ShopData()->shopItems;
    const ShopPriceTierData& prices = *Data::PriceTierData();
    for (const auto& packs : {shipped.CoinsData(), shipped.GemsData()}) {
        float previous = 0;
        for (const ShopCurrencyData* pack : packs) {
            const float perDollar = static_cast<float>(pack->currencyAmount) /
                                    prices.GetUSDPriceByProductId(ShopItemsRepository::GetProductId(pack->shopItemId));
            EXPECT_GT(perDollar, previous) << pack->shopItemId;
            previous = perDollar;
            EXPECT_EQ(pack->ribbonType == BankCellRibbonType::BestValue, pack == packs.back()) << pack->shopItemId;
        }
    }
}

// A price waits for the store's data of its product; the arrival prices the entities that show it, a lira price
// reads as the plain amount, and a product that is not actual is no longer sold.
TEST_F(ShopTest, PricesArriveWithTheStoresData) {
    const std::string coins = ShopItemsRepository::GetProductId("coins_pack_1");
    const std::string gems = ShopItemsRepository::GetProductId("gems_pack_1");
    std::string price;
    EXPECT_EQ(items_.TryGetProductPrice("com.example.racer.iap.unknown", price),
              ShopItemsRepository::ProductState::Invalid);
    EXPECT_EQ(items_.TryGetProductPrice(coins, price), ShopItemsRepository::ProductState::Loading);
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.AddProductId(coins);

    items_.StoreManager_ItemDataReceived(std::make_shared<Product>(coins, "1.99"));
    EXPECT_FALSE(cell.hasPriceString());  // not before the main thread's step
    Step();
    EXPECT_EQ(items_.TryGetProductPrice(coins, price), ShopItemsRepository::ProductState::Available);
    EXPECT_EQ(price, "$1.99");
    ASSERT_TRUE(cell.hasPriceString());
    EXPECT_EQ(cell.priceString().value, "$1.99");

    items_.StoreManager_ItemDataReceived(std::make_shared<Product>(gems, "129.99", "TRY"));
    auto gone = std::make_shared<Product>(ShopItemsRepository::GetProductId("noads"));
    gone->status_ = iap::StoreItemStatus::Invalid;
    items_.StoreManager_ItemDataReceived(gone);
    Step();
    items_.TryGetProductPrice(gems, price);
    EXPECT_EQ(price, "TRY 129.99");
    EXPECT_EQ(items_.TryGetProductPrice(gone->productId(), price), ShopItemsRepository::ProductState::Invalid);
}

// Without a connection the products are not asked for, so that a later request can ask again; a request that never
// completes times out after twenty seconds.
TEST_F(ShopTest, AProductRequestWithoutAConnectionOrAStore) {
    std::vector<ShopItemsRequestStatus> heard;
    reachable_ = false;
    clock_.realtime = 100;  // past the reachability that the service keeps for a while
    items_.RequestProducts([&](ShopItemsRequestStatus status) { heard.push_back(status); });
    EXPECT_EQ(heard, std::vector<ShopItemsRequestStatus>{ShopItemsRequestStatus::NoInternet});

    reachable_ = true;
    clock_.realtime = 200;
    items_.RequestProducts([&](ShopItemsRequestStatus status) { heard.push_back(status); });
    EXPECT_EQ(heard.size(), 1u);  // the store is waited for
    for (int i = 0; i < 21; ++i) Step(1.0f);
    EXPECT_EQ(heard.back(), ShopItemsRequestStatus::Timeout);
    EXPECT_EQ(heard.size(), 2u);
}

// With a store that has every product, one request hears Success once all of them have arrived, and a later
// request hears it at once.
TEST_F(ShopTest, AProductRequestCompletesWhenEveryProductHasArrived) {
    auto store = FakeStore::Install();
    for (const std::string& id : items_.AllProductIds()) store->items.push_back(std::make_shared<Product>(id));
    std::vector<ShopItemsRequestStatus> heard;
    items_.RequestProducts([&](ShopItemsRequestStatus status) { heard.push_back(status); });
    Step(1.0f);
    EXPECT_TRUE(heard.empty());  // the store is read two seconds after it is found ready
    for (int i = 0; i < 3; ++i) Step(1.0f);
    EXPECT_EQ(heard, std::vector<ShopItemsRequestStatus>{ShopItemsRequestStatus::Success});
    std::string price;
    EXPECT_EQ(items_.TryGetProductPrice(ShopItemsRepository::GetProductId("noads"), price),
              ShopItemsRepository::ProductState::Available);
    items_.RequestProducts([&](ShopItemsRequestStatus status) { heard.push_back(status); });
    EXPECT_EQ(heard.size(), 2u);
    for (int i = 0; i < 25; ++i) Step(1.0f);
    EXPECT_EQ(heard.size(), 2u);  // the time-out was disarmed
}

// Purchases left pending from an earlier run are marked bought and confirmed, and a pack's amount reaches its
// balance as a purchase made now does; a product the shop does not know gives nothing.
TEST_F(ShopTest, PendingPurchasesAreSettledAtStart) {
    auto store = FakeStore::Install();
    store->pending = {std::make_shared<Bought>(ShopItemsRepository::GetProductId("gems_pack_2")),
                      std::make_shared<Bought>(ShopItemsRepository::GetProductId("mystery"))};
    contexts_.meta->isGems(true);
    contexts_.meta->gemsEntity()->AddLong(40);
    ShopService shop(contexts_, prefs_, internet_);
    RankService rank(contexts_, prefs_);
    OffersService offers(contexts_, shop, prefs_, rank);
    CurrencyService currencies(contexts_, prefs_);
    fakestore::ProcessPendingPurchases(contexts_, shop, offers, currencies);
    EXPECT_EQ(store->confirmed, store->pending);
    EXPECT_TRUE(shop.itemsRepository().IsPurchased(ShopItemsRepository::GetProductId("gems_pack_2")));
    const auto gems = Data::ShopData()->shopItems.GemsData();
    const auto pack = std::ranges::find(gems, std::string("gems_pack_2"), &ShopCurrencyData::shopItemId);
    ASSERT_NE(pack, gems.end());
    EXPECT_EQ(contexts_.meta->gemsEntity()->longValue().value, 40 + (*pack)->currencyAmount);
    EXPECT_EQ(contexts_.meta->gemsEntity()->analyticsCurrencyEarn().activityType,
              CurrencyEarnActivityType::InAppPurchase);
}

// A bought offer leaves the shop when it is set to and is marked bought, and a purchase of anything but an offer is no
// business of this action. A starter pack gives its car through its chests, never of itself: not even as a restore,
// whose cars the shop's restore gives.
TEST_F(ShopTest, ABoughtOfferLeavesTheShopAndIsMarkedBought) {
    testsupport::RegisterRewardContentTypes();
    ShopService shop(contexts_, prefs_, internet_);
    RankService rank(contexts_, prefs_);
    OffersService offers(contexts_, shop, prefs_, rank);
    OfferPurchaseAction action(offers, nullptr, shop.itemsRepository());
    const std::string legendary = ShopItemsRepository::GetProductId("legendary_chest_offer");
    const std::string starter = ShopItemsRepository::GetProductId("starter_pack");
    offers.GiveOffer(0.0f, "legendary_chest_offer");
    offers.GiveOffer(0.0f, "gears_offer");

    action.RunIfNeeded(std::make_shared<Bought>(legendary));
    ASSERT_EQ(offers.activeOffers().size(), 1u);
    EXPECT_EQ(offers.activeOffers()[0]->id, "gears_offer");
    EXPECT_TRUE(shop.itemsRepository().IsPurchased(legendary));

    const std::size_t shells = ShellsStorage::Player(prefs_).SavedShells().size();
    for (const auto state : {iap::PurchaseTransactionState::Purchased, iap::PurchaseTransactionState::Restored}) {
        action.RunIfNeeded(std::make_shared<Bought>(starter, state));
        EXPECT_EQ(ShellsStorage::Player(prefs_).SavedShells().size(), shells);
    }
    EXPECT_TRUE(shop.itemsRepository().IsPurchased(starter));

    action.RunIfNeeded(std::make_shared<Bought>(ShopItemsRepository::GetProductId("coins_pack_1")));
    EXPECT_FALSE(shop.itemsRepository().IsPurchased(ShopItemsRepository::GetProductId("coins_pack_1")));
}

// A pending offer that leaves the shop once bought stays marked bought, as one bought now does.
TEST_F(ShopTest, APendingOfferLeavesTheShopAndStaysBought) {
    testsupport::RegisterRewardContentTypes();
    auto store = FakeStore::Install();
    const std::string noAds = ShopItemsRepository::GetProductId("noads");
    store->pending = {std::make_shared<Bought>(noAds)};
    ShopService shop(contexts_, prefs_, internet_);
    RankService rank(contexts_, prefs_);
    OffersService offers(contexts_, shop, prefs_, rank);
    offers.GiveOffer(0.0f, "noads");
    CurrencyService currencies(contexts_, prefs_);
    fakestore::ProcessPendingPurchases(contexts_, shop, offers, currencies);
    EXPECT_FALSE(offers.areOffersAvailable());
    EXPECT_TRUE(shop.itemsRepository().IsPurchased(noAds));
    EXPECT_EQ(store->confirmed, store->pending);
}

}  // namespace
}  // namespace game
