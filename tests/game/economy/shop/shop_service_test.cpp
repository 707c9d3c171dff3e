#include "game/economy/shop/shop_service.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "game/core/prefs/prefs_service.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/shop/purchase_actions.h"
#include "game/economy/shop/purchase_components_cleanup_system.h"
#include "game/economy/shop/shop_purchase_repository.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_type.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/runtime/scheduler.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

using modules::general::TargetSettings;

class ShopTest : public testsupport::ServiceTest {
protected:
    ShopTest() {
        application_.identifier = "com.example.racer";
        TargetSettings::UseApplication(&application_);
    }
    ~ShopTest() override {
        TargetSettings::UseApplication(nullptr);
    }

    engine::ApplicationInfo application_;
    ShopItemsRepository items_{prefs_};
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

// A store product as the store reports it; only its ids matter here.
class Product final : public iap::IStoreItem {
public:
    explicit Product(std::string productId) : productId_(std::move(productId)) {}
    engine::Signal<>& dataReceived() override { return dataReceived_; }
    iap::PurchaseHandlers& purchaseComplete() override { return purchaseComplete_; }
    engine::Signal<const std::shared_ptr<iap::IPurchaseItemResult>&>& purchaseRestored() override { return restored_; }
    std::string identifier() const override { return ShopItemsRepository::GetShopItemId(productId_); }
    std::string productId() const override { return productId_; }
    std::string parentProductId() const override { return ""; }
    bool hasParentProduct() const override { return false; }
    std::int32_t tier() const override { return 1; }
    float tierPrice() const override { return 0.99f; }
    iap::StoreItemStatus status() const override { return iap::StoreItemStatus::Actual; }
    std::string localizedPrice() const override { return "0.99"; }
    std::string realPrice() const override { return "0.99"; }
    std::string currencyCode() const override { return "USD"; }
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

private:
    std::string productId_;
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

}  // namespace
}  // namespace game
