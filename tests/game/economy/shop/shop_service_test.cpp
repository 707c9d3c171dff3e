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
#include "game/progression/rank/rank_service.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_type.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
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

// A store product as the store reports it.
class Product final : public iap::IStoreItem {
public:
    explicit Product(std::string productId) : productId_(std::move(productId)) {}
    Product(std::string productId, std::string price, std::string currency = "USD")
        : productId_(std::move(productId)), price_(std::move(price)), currency_(std::move(currency)) {}
    engine::Signal<>& dataReceived() override { return dataReceived_; }
    iap::PurchaseHandlers& purchaseComplete() override { return purchaseComplete_; }
    engine::Signal<const std::shared_ptr<iap::IPurchaseItemResult>&>& purchaseRestored() override { return restored_; }
    std::string identifier() const override { return ShopItemsRepository::GetShopItemId(productId_); }
    std::string productId() const override { return productId_; }
    std::string parentProductId() const override { return ""; }
    bool hasParentProduct() const override { return false; }
    std::int32_t tier() const override { return 1; }
    float tierPrice() const override { return 0.99f; }
    iap::StoreItemStatus status() const override { return status_; }
    std::string localizedPrice() const override { return "$" + price_; }
    std::string realPrice() const override { return price_; }
    std::string currencyCode() const override { return currency_; }
    std::string title() const override { return ""; }
    std::string description() const override { return ""; }
    bool isConsumable() const override { return true; }
    bool isNonConsumable() const override { return false; }
    bool isSubscription() const override { return false; }
    bool isPriceActual() const override { return true; }
    bool isPurchased() const override { return false; }
    std::shared_ptr<iap::ISubscriptionInfo> subscriptionInfo() const override { return nullptr; }
    iap::SubscriptionType subscriptionType() const override { return iap::SubscriptionType::None; }
    bool IsIdentifierEqualsTo(const std::string& identifier) const override { return identifier == this->identifier(); }
    bool IsProductIdEqualsTo(const std::string& productId) const override { return productId == productId_; }
    void Purchase(iap::PurchaseCallback, const std::string&, iap::PreNativeCallback) override {}

    iap::StoreItemStatus status_ = iap::StoreItemStatus::Actual;

private:
    std::string productId_;
    std::string price_ = "0.99";
    std::string currency_ = "USD";
    engine::Signal<> dataReceived_;
    iap::PurchaseHandlers purchaseComplete_;
    engine::Signal<const std::shared_ptr<iap::IPurchaseItemResult>&> restored_;
};

class Refusal final : public iap::IPurchaseItemResult {
public:
    explicit Refusal(std::string productId) : item_(std::make_shared<Product>(std::move(productId))) {}
    iap::PurchaseItemResultCode resultCode() const override { return iap::PurchaseItemResultCode::Canceled; }
    std::string message() const override { return "cancelled"; }
    std::shared_ptr<iap::IStoreItem> storeItem() const override { return item_; }
    std::string transactionId() const override { return ""; }
    iap::PurchaseTransactionState transactionState() const override { return iap::PurchaseTransactionState::Failed; }
    bool isSucceeded() const override { return false; }

private:
    std::shared_ptr<Product> item_;
};

// A store that holds the products it is given and answers at once; it knows no purchase of its own.
class FakeStore final : public iap::IStoreManager {
public:
    engine::Signal<const std::shared_ptr<iap::IStoreItem>&>& itemDataReceived() override { return itemData_; }
    iap::PurchaseHandlers& purchaseComplete() override { return purchases_; }
    engine::Signal<const std::shared_ptr<iap::IRestorePurchasesResult>&>& restorePurchasesComplete() override {
        return restored_;
    }
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> pendingPurchases() const override { return pending; }
    void PurchaseItem(const std::shared_ptr<iap::IStoreItem>&, iap::PurchaseCallback, const std::string&,
                      iap::PreNativeCallback) override {}
    void PurchaseItem(const std::string&, iap::PurchaseCallback, const std::string&, iap::PreNativeCallback) override {}
    bool isRestorePurchasesImplemented() const override { return false; }
    void RestorePurchases(std::function<void(const std::shared_ptr<iap::IRestorePurchasesResult>&)>) override {}
    std::vector<std::shared_ptr<iap::IStoreItem>> storeItems() const override { return items; }
    bool isSandboxEnvironment() const override { return true; }
    std::shared_ptr<iap::IStoreItem> GetStoreItem(const std::string& identifier) override {
        const auto found =
            std::ranges::find_if(items, [&](const auto& item) { return item->IsProductIdEqualsTo(identifier); });
        return found == items.end() ? nullptr : *found;
    }
    bool IsStoreItemPurchased(const std::shared_ptr<iap::IStoreItem>&) override { return false; }
    bool IsStoreItemPurchased(const std::string&) override { return false; }
    std::shared_ptr<iap::ISubscriptionRewardManager> subscriptionRewardManager() const override { return nullptr; }
    bool isFakeSubscriptionEnabled() const override { return false; }
    void SetIsFakeSubscriptionEnabled(bool) override {}
    bool hasAnyActiveSubscription() const override { return false; }
    std::vector<std::shared_ptr<iap::IStoreItem>> GetActiveSubscriptions() override { return {}; }
    bool IsSubscriptionTrialAvailable(const std::shared_ptr<iap::IStoreItem>&) override { return false; }
    bool IsSubscriptionTrialAvailable(const std::string&) override { return false; }
    void ConfirmPendingPurchase(const std::shared_ptr<iap::IPurchaseItemResult>& result) override {
        confirmed.push_back(result);
    }
    bool isInitialized() const override { return true; }

    static void Describe(engine::TypeBuilder<FakeStore>& type) {
        type.Name("Tests.FakeStore").Base<iap::IStoreManager>().Constructor<>();
    }
    // The store the game's code finds through the module locator, for the rest of the test.
    static std::shared_ptr<FakeStore> Install() {
        engine::Types().Add<iap::IStoreManager>();
        engine::Types().Add<FakeStore>();
        auto store = std::make_shared<FakeStore>();
        modules::general::Services::CreateServiceSingleton<iap::IStoreManager, FakeStore>(store);
        return store;
    }

    std::vector<std::shared_ptr<iap::IStoreItem>> items;
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> pending;
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> confirmed;

private:
    engine::Signal<const std::shared_ptr<iap::IStoreItem>&> itemData_;
    iap::PurchaseHandlers purchases_;
    engine::Signal<const std::shared_ptr<iap::IRestorePurchasesResult>&> restored_;
};

// A purchase that the store completed, of one product.
class Bought final : public iap::IPurchaseItemResult {
public:
    explicit Bought(std::string productId,
                    iap::PurchaseTransactionState state = iap::PurchaseTransactionState::Purchased)
        : item_(std::make_shared<Product>(std::move(productId))), state_(state) {}
    iap::PurchaseItemResultCode resultCode() const override { return iap::PurchaseItemResultCode::Ok; }
    std::string message() const override { return ""; }
    std::shared_ptr<iap::IStoreItem> storeItem() const override { return item_; }
    std::string transactionId() const override { return "1"; }
    iap::PurchaseTransactionState transactionState() const override { return state_; }
    bool isSucceeded() const override { return true; }

private:
    std::shared_ptr<Product> item_;
    iap::PurchaseTransactionState state_;
};

TEST_F(ShopTest, ARefusedPurchaseMarksItsRequestersFailedOnTheMainThread) {
    const std::string coins = ShopItemsRepository::GetProductId("coins_pack_1");
    ShopEntity& asking = contexts_.shop->CreateEntity();
    asking.AddProductId(coins);
    asking.isPurchaseRequested(true);
    ShopEntity& other = contexts_.shop->CreateEntity();
    other.AddProductId(ShopItemsRepository::GetProductId("gems_pack_1"));
    other.isPurchaseRequested(true);
    contexts_.ui->isLoading(true);

    ShopPurchaseRepository purchases(contexts_);
    EXPECT_TRUE(purchases.StoreManager_PurchaseComplete(std::make_shared<Refusal>(coins)));
    EXPECT_FALSE(asking.hasPurchaseTransactionState());  // not before the main thread's step
    auto& scheduler = static_cast<modules::general::Scheduler&>(*modules::general::Scheduler::Instance());
    scheduler.FrameStep(1.0f / 60.0f, 1.0f / 60.0f);
    ASSERT_TRUE(asking.hasPurchaseTransactionState());
    EXPECT_EQ(asking.purchaseTransactionState().value, iap::PurchaseTransactionState::Failed);
    EXPECT_FALSE(asking.isPurchaseRequested());
    EXPECT_TRUE(other.isPurchaseRequested());
    EXPECT_FALSE(other.hasPurchaseTransactionState());
    EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
}

TEST_F(ShopTest, ACurrencyPackAddsItsAmountToTheStoredBalanceOnce) {
    CurrencyService currencies(contexts_, prefs_);
    prefs_.SetLong("currency_gems", 10);
    contexts_.meta->isGems(true);
    MetaEntity& gems = *contexts_.meta->gemsEntity();
    gems.AddLong(7);  // the shown balance may lag behind the stored one
    gems.AddAnalyticsCurrencyEarn(CurrencyEarnActivityType::MatchResult, 3);

    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.AddCurrencyType(CurrencyType::Gem);
    cell.AddLong(500);
    CurrencyPurchaseAction action(*contexts_.meta, currencies);
    action.RunIfNeeded(cell, nullptr);
    EXPECT_EQ(gems.longValue().value, 510);
    EXPECT_EQ(prefs_.GetLong("currency_gems", 0), 510);
    EXPECT_EQ(gems.analyticsCurrencyEarn().activityType, CurrencyEarnActivityType::InAppPurchase);
    EXPECT_EQ(gems.analyticsCurrencyEarn().earnAmountValue, 503);

    ShopEntity& offerCell = contexts_.shop->CreateEntity();
    offerCell.AddOffer("starter_pack");
    action.RunIfNeeded(offerCell, nullptr);
    EXPECT_EQ(prefs_.GetLong("currency_gems", 0), 510);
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
// balance; a product the shop does not know gives nothing.
TEST_F(ShopTest, PendingPurchasesAreSettledAtStart) {
    auto store = FakeStore::Install();
    store->pending = {std::make_shared<Bought>(ShopItemsRepository::GetProductId("gems_pack_2")),
                      std::make_shared<Bought>(ShopItemsRepository::GetProductId("mystery"))};
    contexts_.meta->isGems(true);
    contexts_.meta->gemsEntity()->AddLong(40);
    ShopService shop(contexts_, prefs_, internet_);
    RankService rank(contexts_, prefs_);
    OffersService offers(contexts_, shop, prefs_, rank);
    shop.ProcessPendingPurchases(offers);
    EXPECT_EQ(store->confirmed, store->pending);
    EXPECT_TRUE(shop.itemsRepository().IsPurchased(ShopItemsRepository::GetProductId("gems_pack_2")));
    const auto gems = Data::ShopData()->shopItems.GemsData();
    const auto pack = std::ranges::find(gems, std::string("gems_pack_2"), &ShopCurrencyData::shopItemId);
    ASSERT_NE(pack, gems.end());
    EXPECT_EQ(contexts_.meta->gemsEntity()->longValue().value, 40 + (*pack)->currencyAmount);
}

// A bought offer leaves the shop when it is set to and is marked bought; only a restored starter pack gives its cars
// again, and a purchase of anything but an offer is no business of this action.
TEST_F(ShopTest, AnOfferPurchaseRemovesTheOfferAndARestoredStarterPackGivesItsCars) {
    testsupport::RegisterRewardContentTypes();
    ShopService shop(contexts_, prefs_, internet_);
    RankService rank(contexts_, prefs_);
    OffersService offers(contexts_, shop, prefs_, rank);
    OfferPurchaseAction action(offers, shop.itemsRepository());
    ShopEntity& cell = contexts_.shop->CreateEntity();
    const std::string legendary = ShopItemsRepository::GetProductId("legendary_chest_offer");
    const std::string starter = ShopItemsRepository::GetProductId("starter_pack");
    offers.GiveOffer(0.0f, "legendary_chest_offer");
    offers.GiveOffer(0.0f, "gears_offer");

    action.RunIfNeeded(cell, std::make_shared<Bought>(legendary));
    ASSERT_EQ(offers.activeOffers().size(), 1u);
    EXPECT_EQ(offers.activeOffers()[0]->id, "gears_offer");
    EXPECT_TRUE(shop.itemsRepository().IsPurchased(legendary));

    const ShellsStorageData& storage = *Data::ShellsStorage();
    const std::size_t shells = storage.SavedShells(prefs_).size();
    action.RunIfNeeded(cell, std::make_shared<Bought>(starter));
    EXPECT_EQ(storage.SavedShells(prefs_).size(), shells);
    action.RunIfNeeded(cell, std::make_shared<Bought>(starter, iap::PurchaseTransactionState::Restored));
    EXPECT_EQ(storage.SavedShells(prefs_).size(), shells + 1);
    EXPECT_TRUE(prefs_.GetBool(OffersService::StarterPackReceivedKey, false));

    action.RunIfNeeded(cell, std::make_shared<Bought>(ShopItemsRepository::GetProductId("coins_pack_1")));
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
    shop.ProcessPendingPurchases(offers);
    EXPECT_FALSE(offers.areOffersAvailable());
    EXPECT_TRUE(shop.itemsRepository().IsPurchased(noAds));
    EXPECT_EQ(store->confirmed, store->pending);
}

}  // namespace
}  // namespace game
