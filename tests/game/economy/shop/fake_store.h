/*
 * An in-memory shop back end whose products, purchase results and manager answer from values that
 * a test sets. A test installs the store, fills its public lists and runs shop code that finds it
 * through the module locator; confirmations are gathered for the test to read. Starting a purchase
 * does nothing, so an outcome arrives only when the test raises a signal or hands over a result.
 * The result types build a product of their own from the id they are given.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/economy/shop/shop_items_repository.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game::fakestore {

namespace iap = modules::general::abstraction::in_app_purchase;

// A store product as the store reports it.
class Product final : public iap::IStoreItem {
public:
    // Leaves the price and currency at the defaults of the fields below, 0.99 and USD.
    explicit Product(std::string productId) : productId_(std::move(productId)) {}
    Product(std::string productId, std::string price, std::string currency = "USD")
        : productId_(std::move(productId)), price_(std::move(price)), currency_(std::move(currency)) {}
    // The signals are handed out by reference, so a test can raise the very object that the shop
    // code subscribed to; the product raises none itself.
    engine::Signal<>& dataReceived() override { return dataReceived_; }
    iap::PurchaseHandlers& purchaseComplete() override { return purchaseComplete_; }
    engine::Signal<const std::shared_ptr<iap::IPurchaseItemResult>&>& purchaseRestored() override { return restored_; }
    // Derived from the product id on each call, so the two ids cannot drift apart.
    std::string identifier() const override { return ShopItemsRepository::GetShopItemId(productId_); }
    std::string productId() const override { return productId_; }
    std::string parentProductId() const override { return ""; }
    bool hasParentProduct() const override { return false; }
    // The tier and its price are fixed and do not follow price_: a product made with "4.99" still
    // reports tier 1 and 0.99.
    std::int32_t tier() const override { return 1; }
    float tierPrice() const override { return 0.99f; }
    iap::StoreItemStatus status() const override { return status_; }
    // The dollar sign is put on whatever the currency code is, while realPrice gives the bare
    // amount: "4.99" becomes "$4.99".
    std::string localizedPrice() const override { return "$" + price_; }
    std::string realPrice() const override { return price_; }
    std::string currencyCode() const override { return currency_; }
    std::string title() const override { return ""; }
    std::string description() const override { return ""; }
    bool isConsumable() const override { return true; }
    bool isNonConsumable() const override { return false; }
    // Follows subscriptionType_, so setting that one field is enough to make a subscription;
    // isConsumable does not change with it.
    bool isSubscription() const override { return subscriptionType_ != iap::SubscriptionType::None; }
    bool isPriceActual() const override { return true; }
    bool isPurchased() const override { return false; }
    // Null for subscriptions too, so code under test must do without the details.
    std::shared_ptr<iap::ISubscriptionInfo> subscriptionInfo() const override { return nullptr; }
    iap::SubscriptionType subscriptionType() const override { return subscriptionType_; }
    // The parameter hides the method of the same name, hence the explicit this.
    bool IsIdentifierEqualsTo(const std::string& identifier) const override { return identifier == this->identifier(); }
    bool IsProductIdEqualsTo(const std::string& productId) const override { return productId == productId_; }
    // The callbacks are dropped without being called, and no signal is raised.
    void Purchase(iap::PurchaseCallback, const std::string&, iap::PreNativeCallback) override {}

    // Public, so that a test can change the status after the product has been handed to the store.
    iap::StoreItemStatus status_ = iap::StoreItemStatus::Actual;
    // The period of a subscription product; None for everything else.
    iap::SubscriptionType subscriptionType_ = iap::SubscriptionType::None;

private:
    std::string productId_;
    std::string price_ = "0.99";
    std::string currency_ = "USD";
    engine::Signal<> dataReceived_;
    iap::PurchaseHandlers purchaseComplete_;
    engine::Signal<const std::shared_ptr<iap::IPurchaseItemResult>&> restored_;
};

// A purchase the player called off: the code is Canceled, the transaction state Failed, and there
// is no transaction id. It still carries a product, so a handler can tell which purchase ended.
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
    // Returns a copy of the list that shares its results, so changing the returned vector leaves
    // pending as it was.
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> pendingPurchases() const override { return pending; }
    // Neither form answers its caller. A test that needs an outcome raises purchaseComplete
    // itself, with a Bought or a Refusal for instance.
    void PurchaseItem(const std::shared_ptr<iap::IStoreItem>&, iap::PurchaseCallback, const std::string&,
                      iap::PreNativeCallback) override {}
    void PurchaseItem(const std::string&, iap::PurchaseCallback, const std::string&, iap::PreNativeCallback) override {}
    bool isRestorePurchasesImplemented() const override { return false; }
    // The callback is never called, in line with isRestorePurchasesImplemented answering false.
    void RestorePurchases(std::function<void(const std::shared_ptr<iap::IRestorePurchasesResult>&)>) override {}
    std::vector<std::shared_ptr<iap::IStoreItem>> storeItems() const override { return items; }
    bool isSandboxEnvironment() const override { return true; }
    // The argument is compared with the product id, not with what identifier() returns. The first
    // match wins when ids repeat, and an unknown id gives null.
    std::shared_ptr<iap::IStoreItem> GetStoreItem(const std::string& identifier) override {
        const auto found =
            std::ranges::find_if(items, [&](const auto& item) { return item->IsProductIdEqualsTo(identifier); });
        return found == items.end() ? nullptr : *found;
    }
    bool IsStoreItemPurchased(const std::shared_ptr<iap::IStoreItem>&) override { return false; }
    bool IsStoreItemPurchased(const std::string&) override { return false; }
    std::shared_ptr<iap::ISubscriptionRewardManager> subscriptionRewardManager() const override { return nullptr; }
    bool isFakeSubscriptionEnabled() const override { return false; }
    // The value is ignored, so isFakeSubscriptionEnabled stays false after a call with true.
    void SetIsFakeSubscriptionEnabled(bool) override {}
    bool hasAnyActiveSubscription() const override { return false; }
    std::vector<std::shared_ptr<iap::IStoreItem>> GetActiveSubscriptions() override { return {}; }
    bool IsSubscriptionTrialAvailable(const std::shared_ptr<iap::IStoreItem>&) override { return false; }
    bool IsSubscriptionTrialAvailable(const std::string&) override { return false; }
    // Only records the result, in the order of the calls and with repeats kept. It does not take
    // it out of pending, so a second reading of pendingPurchases returns it again unless the test
    // clears the list.
    void ConfirmPendingPurchase(const std::shared_ptr<iap::IPurchaseItemResult>& result) override {
        confirmed.push_back(result);
    }
    bool isInitialized() const override { return initialized; }

    static void Describe(engine::TypeBuilder<FakeStore>& type) {
        type.Name("Tests.FakeStore").Base<iap::IStoreManager>().Constructor<>();
    }
    // The store the game's code finds through the module locator, for the rest of the test.
    static std::shared_ptr<FakeStore> Install() {
        // The interface is registered before the fake, whose description names it as its base.
        engine::Types().Add<iap::IStoreManager>();
        engine::Types().Add<FakeStore>();
        auto store = std::make_shared<FakeStore>();
        // The locator gets the same instance that the test receives, so items added after Install
        // are seen by the shop code.
        modules::general::Services::CreateServiceSingleton<iap::IStoreManager, FakeStore>(store);
        return store;
    }

    std::vector<std::shared_ptr<iap::IStoreItem>> items;
    // True from the start; a test clears it to play a store that is not ready yet.
    bool initialized = true;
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
    // The state can be set apart from the result: whichever is passed, the code stays Ok and
    // isSucceeded stays true.
    explicit Bought(std::string productId,
                    iap::PurchaseTransactionState state = iap::PurchaseTransactionState::Purchased)
        : item_(std::make_shared<Product>(std::move(productId))), state_(state) {}
    iap::PurchaseItemResultCode resultCode() const override { return iap::PurchaseItemResultCode::Ok; }
    std::string message() const override { return ""; }
    std::shared_ptr<iap::IStoreItem> storeItem() const override { return item_; }
    // The same id for each instance, so two purchases look like one transaction to code that tells
    // them apart by id.
    std::string transactionId() const override { return "1"; }
    iap::PurchaseTransactionState transactionState() const override { return state_; }
    bool isSucceeded() const override { return true; }

private:
    std::shared_ptr<Product> item_;
    iap::PurchaseTransactionState state_;
};

}  // namespace game::fakestore
