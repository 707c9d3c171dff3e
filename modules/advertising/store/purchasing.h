#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/utilities/date_time.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The device's in-app purchase service as the store manager sees it: products registered by configuration, a
// controller that buys and confirms, per-store extensions, and a listener that hears every outcome. The platform
// supplies the service; the desktop host installs its own in its place.
namespace modules::store {

// The stores a build may sell through, with the numbers that saved settings and messages use.
enum class StoreType {
    NotSpecified = 0,
    GooglePlay = 1,
    AmazonAppStore = 2,
    SamsungApps = 3,
    HuaweiAppGallery = 4,
    UDP = 5,
    MacAppStore = 6,
    AppleAppStore = 7,
    WinRT = 8,
    fake = 9,
};
void Describe(engine::TypeBuilder<StoreType>& type);
std::string_view NameOf(StoreType type);

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
void Describe(engine::TypeBuilder<ProductType>& type);

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
std::string_view NameOf(InitializationFailureReason reason);

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
std::string_view NameOf(PurchaseFailureReason reason);

// What the listener answers for a delivered purchase: finished, or kept open at the store until confirmed.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

// A three-valued answer of a subscription record.
enum class SubscriptionFlag { True = 0, False = 1, Unsupported = 2 };

struct ProductDefinition {
    std::string id;               // the generic id the game knows the product by
    std::string storeSpecificId;  // the id at the store
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

// The store's record of one subscription of the player.
struct SubscriptionRecord {
    std::string productId;
    general::DateTime purchaseDate;
    general::DateTime expireDate;
    general::TimeSpan remainingTime{0};
    SubscriptionFlag subscribed = SubscriptionFlag::Unsupported;
    SubscriptionFlag expired = SubscriptionFlag::Unsupported;
    SubscriptionFlag cancelled = SubscriptionFlag::Unsupported;
    SubscriptionFlag freeTrial = SubscriptionFlag::Unsupported;
    SubscriptionFlag autoRenewing = SubscriptionFlag::Unsupported;
};

// A product as the store knows it; the transaction and receipt are those of its latest delivery.
struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionId;
    std::string receipt;
    std::optional<SubscriptionRecord> subscription;
};

// The products that the store is started with. A store-specific id applies where the service's store is among the
// store names given with it; elsewhere the product is known at the store by its generic id.
class ConfigurationBuilder {
public:
    explicit ConfigurationBuilder(std::string storeName) : storeName_(std::move(storeName)) {}

    void AddProduct(const std::string& id, ProductType type, const std::string& storeSpecificId,
                    const std::vector<std::string>& storeNames);
    const std::vector<ProductDefinition>& products() const { return products_; }
    const std::string& storeName() const { return storeName_; }

private:
    std::string storeName_;
    std::vector<ProductDefinition> products_;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<std::shared_ptr<Product>> products() const = 0;
    // The product of that generic id, or none.
    virtual std::shared_ptr<Product> WithId(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::shared_ptr<Product>& product, const std::string& developerPayload) = 0;
    // Finishes the transaction that the product's last delivery left open.
    virtual void ConfirmPendingPurchase(const std::shared_ptr<Product>& product) = 0;
};

// One entry of the player's purchase history at the store.
struct PurchaseHistoryRecord {
    std::vector<std::string> products;
    std::string developerPayload;
    std::string originalJson;
    std::string purchaseToken;
    std::string signature;
    std::int64_t purchaseTime = 0;  // milliseconds since 1970-01-01 00:00:00 UTC
};

class IGooglePlayStoreExtensions {
public:
    virtual ~IGooglePlayStoreExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool succeeded)> callback) = 0;
    virtual bool IsPurchasedProductDeferred(const Product& product) const = 0;
    virtual void SetDeferredPurchaseListener(std::function<void(const std::shared_ptr<Product>&)> listener) = 0;
    // The billing client's history query for "subs" or "inapp"; it answers later, possibly on another thread, with
    // the billing response code (0 is success) and the records.
    virtual void QueryPurchaseHistoryAsync(
        const std::string& productType,
        std::function<void(int responseCode, const std::vector<PurchaseHistoryRecord>& records)> listener) = 0;
};

// The application's receipt on Apple stores: the products of its in-app purchase entries.
struct AppleReceipt {
    std::vector<std::string> inAppPurchaseProductIds;
};

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool succeeded)> callback) = 0;
    // The receipt as base-64 text, empty when there is none.
    virtual std::string GetTransactionReceipt() const = 0;
    virtual std::optional<AppleReceipt> ParseReceipt(const std::string& base64) const = 0;
};

class IAmazonExtensions {
public:
    virtual ~IAmazonExtensions() = default;
    virtual std::string amazonUserId() const = 0;
};

// The extensions of the store the service runs on; the others are none.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IGooglePlayStoreExtensions* googlePlay() = 0;
    virtual IAppleExtensions* apple() = 0;
    virtual IAmazonExtensions* amazon() = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& purchasedProduct) = 0;
    virtual void OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IExtensionProvider> extensions) = 0;
};

// A purchase service for one store. It answers on the main thread, each request once; the listener must outlive it
// or be dropped from it.
class IPurchasingModule {
public:
    virtual ~IPurchasingModule() = default;
    virtual StoreType storeType() const = 0;
    virtual void Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& configuration) = 0;
};

// The platform's standard purchase service, which the host installs at start.
class PurchasingPlatform {
public:
    static void Install(std::shared_ptr<IPurchasingModule> module);
    static std::shared_ptr<IPurchasingModule> StandardModule();
};

}  // namespace modules::store
