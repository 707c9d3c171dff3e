#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/advertising/store/purchasing.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace modules::store {

namespace iap = general::abstraction::in_app_purchase;

// Where one store knows an item by another id, or sells it under a parent product.
struct StoreIdInfo {
    StoreType storeType = StoreType::NotSpecified;
    std::string storeId;
    std::string parentId;
    bool isFullId = false;  // the ids are used whole, not after the application's ".iap." prefix

    static void Describe(engine::TypeBuilder<StoreIdInfo>& type);
};

// One product of the catalogue as the game authors it.
struct StoreItemSettings {
    std::string id;
    std::vector<StoreIdInfo> storeSpecificIds;
    std::int32_t priceTier = 0;
    ProductType itemType = ProductType::Consumable;
    iap::SubscriptionType subscriptionType = iap::SubscriptionType::None;
    // The free days that a subscription starts with for a player who never had it. A store keeps this itself; the
    // desktop's test store takes it from here, and the game's offer words the same days.
    std::int32_t freeTrialDays = 0;

    static void Describe(engine::TypeBuilder<StoreItemSettings>& type);
};

// A product that the game sells for real money: its identifier in the game and its product id at the store the
// build sells through, its price tier, and once the store has answered, the store's price, texts and the player's
// subscription record. It carries its own purchase events beside the manager's.
class StoreItem : public iap::IStoreItem, public std::enable_shared_from_this<StoreItem> {
public:
    // Throws ArgumentError when the settings have no id.
    StoreItem(const StoreItemSettings& settings, iap::IStoreManager& storeManager);

    engine::Signal<>& dataReceived() override { return dataReceived_; }
    iap::PurchaseHandlers& purchaseComplete() override { return purchaseComplete_; }
    engine::Signal<const std::shared_ptr<iap::IPurchaseItemResult>&>& purchaseRestored() override {
        return purchaseRestored_;
    }
    std::string identifier() const override { return identifier_; }
    std::string productId() const override { return productId_; }
    std::string parentProductId() const override { return parentProductId_; }
    bool hasParentProduct() const override { return !parentProductId_.empty(); }
    std::int32_t tier() const override { return tier_; }
    float tierPrice() const override { return tierPrice_; }
    iap::StoreItemStatus status() const override { return status_; }
    std::string localizedPrice() const override;
    std::string realPrice() const override;
    std::string currencyCode() const override;
    std::string title() const override;
    std::string description() const override;
    bool isConsumable() const override { return itemType_ == ProductType::Consumable; }
    bool isNonConsumable() const override { return itemType_ == ProductType::NonConsumable; }
    bool isSubscription() const override { return itemType_ == ProductType::Subscription; }
    bool isPriceActual() const override { return status_ == iap::StoreItemStatus::Actual; }
    bool isPurchased() const override;
    std::shared_ptr<iap::ISubscriptionInfo> subscriptionInfo() const override { return subscriptionInfo_; }
    iap::SubscriptionType subscriptionType() const override { return subscriptionType_; }
    bool IsIdentifierEqualsTo(const std::string& identifier) const override;
    bool IsProductIdEqualsTo(const std::string& productId) const override;
    void Purchase(iap::PurchaseCallback callback, const std::string& placement,
                  iap::PreNativeCallback preNativeCallback) override;

    ProductType itemType() const { return itemType_; }
    const std::shared_ptr<Product>& product() const { return product_; }
    const std::shared_ptr<Product>& parentProduct() const { return parentProduct_; }

    // The store's answer for this item.
    void SetStoreData(std::shared_ptr<Product> product, std::shared_ptr<iap::ISubscriptionInfo> record,
                      std::shared_ptr<Product> parentProduct);
    void InvokeDataReceived(std::shared_ptr<Product> product, std::shared_ptr<iap::ISubscriptionInfo> record,
                            std::shared_ptr<Product> parentProduct);
    // The hook and every handler run; true when any of them took care of the purchase.
    bool InvokePurchaseComplete(const std::shared_ptr<iap::IPurchaseItemResult>& result,
                                std::shared_ptr<iap::ISubscriptionInfo> record);
    void InvokePurchaseRestored(const std::shared_ptr<iap::IPurchaseItemResult>& result,
                                std::shared_ptr<iap::ISubscriptionInfo> record);
    void SetSubscriptionInfo(std::shared_ptr<iap::ISubscriptionInfo> record) { subscriptionInfo_ = std::move(record); }

    // Writes a decimal price with two decimals, halves to the even neighbour, a point and no grouping.
    static std::string FormatRealPrice(double price);

protected:
    // For kinds of item that react to their own store events.
    virtual void OnDataReceived(const std::shared_ptr<Product>& product);
    virtual bool OnPurchaseComplete(const std::shared_ptr<iap::IPurchaseItemResult>& result);
    virtual void OnPurchaseRestored(const std::shared_ptr<iap::IPurchaseItemResult>& result);

private:
    engine::Signal<> dataReceived_;
    iap::PurchaseHandlers purchaseComplete_;
    engine::Signal<const std::shared_ptr<iap::IPurchaseItemResult>&> purchaseRestored_;
    std::shared_ptr<Product> product_;
    std::shared_ptr<Product> parentProduct_;
    std::shared_ptr<iap::ISubscriptionInfo> subscriptionInfo_;
    iap::IStoreManager* storeManager_;
    std::string identifier_;
    std::string productId_;
    std::string parentProductId_;
    std::int32_t tier_ = 0;
    float tierPrice_ = 0;
    iap::StoreItemStatus status_ = iap::StoreItemStatus::Outdated;
    iap::SubscriptionType subscriptionType_ = iap::SubscriptionType::None;
    ProductType itemType_ = ProductType::Consumable;
};

// The catalogue of products for real money, authored as content: one record per item, and whether an item with a
// parent product is bought as that parent.
class StoreSettings final : public iap::IStoreSettings {
public:
    std::string appStoreAppId() const override { return appStoreAppId_; }
    bool shouldPurchaseParentProduct() const override { return shouldPurchaseParentProduct_; }
    void SetShouldPurchaseParentProduct(bool value) override { shouldPurchaseParentProduct_ = value; }
    std::vector<std::shared_ptr<iap::IStoreItem>> GetStoreItems(iap::IStoreManager& storeManager) const override;

    const std::vector<StoreItemSettings>& storeItemsSettings() const { return storeItemsSettings_; }
    void SetStoreItemsSettings(std::vector<StoreItemSettings> value) { storeItemsSettings_ = std::move(value); }

    static void Describe(engine::TypeBuilder<StoreSettings>& type);

private:
    std::string appStoreAppId_;
    bool shouldPurchaseParentProduct_ = false;
    std::vector<StoreItemSettings> storeItemsSettings_;
    mutable std::optional<std::vector<std::shared_ptr<iap::IStoreItem>>> storeItems_;
};

// Which catalogue items the player owns, and the marking of an item as bought.
class StoreItemProvider {
public:
    explicit StoreItemProvider(const std::vector<std::shared_ptr<StoreItem>>& storeItems) : storeItems_(storeItems) {}
    virtual ~StoreItemProvider() = default;

    virtual std::vector<std::shared_ptr<StoreItem>> GetStoreItems() const;
    // A non-consumable is remembered as bought in the settings store; nothing is kept for other kinds.
    virtual void SetStoreItemPurchasedInternal(const StoreItem& item);

protected:
    const std::vector<std::shared_ptr<StoreItem>>& storeItems_;
};

}  // namespace modules::store
