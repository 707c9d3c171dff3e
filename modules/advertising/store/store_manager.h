/*
 * Declares the object through which the game sells: it serves game code as the store interface,
 * the start-up queue as a service, and the purchase service as its listener. Control enters
 * through InitializeService or Initialize, and the purchase service answers later through
 * OnInitialized or OnInitializeFailed. Two optional slots, one for a purchase and one for a
 * restore, tell whether an exclusive operation is under way. Outcomes reach the game through the
 * handlers and signals held here, and open deliveries are kept in a list of pending purchases.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "modules/advertising/store/purchasing.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/startup/initializable_service.h"

namespace modules::platform {
class IAdvertisingIdentifier;
class IServerTimeChecker;
}  // namespace modules::platform

namespace modules::store {

namespace iap = general::abstraction::in_app_purchase;
class IPurchaseHistoryHelper;
class StoreAnalyticsHelper;
class StoreItem;
class StoreItemProvider;
class SubscriptionRewardManager;

// Lets the host choose the purchase service before the store starts.
class IPurchasingModuleProvider {
public:
    virtual ~IPurchasingModuleProvider() = default;
    virtual std::shared_ptr<IPurchasingModule> customPurchasingModule() const = 0;
    virtual void SetCustomPurchasingModule(std::shared_ptr<IPurchasingModule> value) = 0;
};

// The one place where the game buys for real money. It registers the catalogue with the device's purchase service
// once the device is online, then runs one purchase or one restore at a time and tells the game of every outcome.
// A delivery that no handler takes stays open at the store and is listed among the pending purchases until the game
// confirms it, so a purchase is neither lost nor given twice.
class StoreManager final : public iap::IStoreManager,
                           public general::initialization_queue::IInitializableService,
                           public IStoreListener,
                           public IPurchasingModuleProvider,
                           public engine::Trackable,
                           public std::enable_shared_from_this<StoreManager> {
public:
    static constexpr std::string_view UnprocessedPurchasePlacementKey = "unprocessedPurchasePlacement";
    static constexpr std::string_view PlacementKey = "placement";

    // No shared_ptr owns the object until construction has ended, so shared_from_this must not be
    // called from the constructor. Create the manager under a shared_ptr, or that call fails later
    // as well.
    StoreManager();
    // Defined out of line because StoreAnalyticsHelper and StoreItemProvider are only forward
    // declared here. The unique_ptr members need the complete types to delete them, so defaulting
    // the destructor in the class would not compile for users of this header.
    ~StoreManager() override;

    // The store names handed to the purchase service, by store.
    static const std::vector<std::pair<StoreType, std::string>>& SupportedStoreNames();

    // Hands out the manager's own signal rather than a copy, so a subscriber connects to the one
    // that is raised. The reference is valid only while the manager lives.
    engine::Signal<const std::shared_ptr<iap::IStoreItem>&>& itemDataReceived() override { return itemDataReceived_; }
    iap::PurchaseHandlers& purchaseComplete() override { return purchaseComplete_; }
    engine::Signal<const std::shared_ptr<iap::IRestorePurchasesResult>&>& restorePurchasesComplete() override {
        return restorePurchasesComplete_;
    }
    // The list is copied but its results are shared. A caller can loop over the copy even if the
    // manager's own list changes in the meantime.
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> pendingPurchases() const override {
        return pendingPurchases_;
    }
    void PurchaseItem(const std::shared_ptr<iap::IStoreItem>& item, iap::PurchaseCallback callback,
                      const std::string& placement, iap::PreNativeCallback preNativeCallback) override;
    void PurchaseItem(const std::string& identifier, iap::PurchaseCallback callback, const std::string& placement,
                      iap::PreNativeCallback preNativeCallback) override;
    bool isRestorePurchasesImplemented() const override;
    void RestorePurchases(std::function<void(const std::shared_ptr<iap::IRestorePurchasesResult>&)> callback) override;
    // Order matters to SubscriptionRewardManager: when several subscriptions cover a date, it
    // takes the first one in this list.
    std::vector<std::shared_ptr<iap::IStoreItem>> storeItems() const override;
    // SubscriptionRewardManager also reads this to pick its unit of reward: two minutes in the
    // sandbox, a whole day otherwise.
    bool isSandboxEnvironment() const override;
    std::shared_ptr<iap::IStoreItem> GetStoreItem(const std::string& identifier) override;
    bool IsStoreItemPurchased(const std::shared_ptr<iap::IStoreItem>& storeItem) override;
    bool IsStoreItemPurchased(const std::string& identifier) override;
    std::shared_ptr<iap::ISubscriptionRewardManager> subscriptionRewardManager() const override;
    bool isFakeSubscriptionEnabled() const override { return isFakeSubscriptionEnabled_; }
    // Only stores the flag. No signal is raised, so code that has already read the old value must
    // ask again.
    void SetIsFakeSubscriptionEnabled(bool value) override { isFakeSubscriptionEnabled_ = value; }
    // SubscriptionRewardManager depends on this twice: when it is false, reward time is counted up
    // to the end of the latest record instead of the present, and the reward popup is withheld.
    bool hasAnyActiveSubscription() const override;
    std::vector<std::shared_ptr<iap::IStoreItem>> GetActiveSubscriptions() override;
    bool IsSubscriptionTrialAvailable(const std::shared_ptr<iap::IStoreItem>& item) override;
    bool IsSubscriptionTrialAvailable(const std::string& identifier) override;
    void ConfirmPendingPurchase(const std::shared_ptr<iap::IPurchaseItemResult>& result) override;
    // Separate from isNativeStoreManagerInitialized(), which looks at the purchase service's
    // objects and not at this flag. Choose the one that matches what the caller is about to use.
    bool isInitialized() const override { return isInitialized_; }

    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& purchasedProduct) override;
    void OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) override;
    void OnInitialized(std::shared_ptr<IStoreController> controller,
                       std::shared_ptr<IExtensionProvider> extensions) override;

    void InitializeService(
        general::ioc::IServiceContainer& container, std::function<void()> onComplete,
        std::function<void(IInitializableService&, general::initialization_queue::InitializationStatus)> onError)
        override;

    // Null until a module has been set.
    std::shared_ptr<IPurchasingModule> customPurchasingModule() const override { return customPurchasingModule_; }
    // Changes the custom choice alone. The module in purchasingModule_ is a separate field and
    // stays as it is, which is why the choice belongs before the store starts.
    void SetCustomPurchasingModule(std::shared_ptr<IPurchasingModule> value) override {
        customPurchasingModule_ = std::move(value);
    }

    // The error text, or none when the catalogue is read and the purchase service is starting or waits for the
    // network.
    std::optional<std::string> Initialize(
        std::shared_ptr<iap::IStoreSettings> storeSettings,
        std::shared_ptr<platform::IAdvertisingIdentifier> advertisingIdentifier,
        std::shared_ptr<platform::IServerTimeChecker> serverTimeChecker,
        std::shared_ptr<iap::IPurchaseAnalytics> purchaseAnalytics,
        std::shared_ptr<general::abstraction::IPurchaseAnalyticsParameters> purchaseAnalyticsParameters);
    // Both objects are required: a controller without extensions, or the reverse, still counts as
    // not initialized.
    bool isNativeStoreManagerInitialized() const { return storeController_ && extensionProvider_; }
    // A purchase blocks a restore and a restore blocks a purchase. This only looks at the two
    // slots and reserves nothing, so the caller has to fill its slot before other code gets a
    // chance to start an operation.
    bool canStartExclusiveOperation() const { return !purchaseItemOperation_ && !restorePurchasesOperation_; }
    // Throws InvalidOperationError before the purchase service has answered.
    void AssertManagerInitialized() const;
    StoreItemProvider& storeItemProvider();
    void OnDeferredPurchaseCallback(const std::shared_ptr<Product>& product);

    static void Describe(engine::TypeBuilder<StoreManager>& type);

private:
    // The purchase in progress: who asked for it and for which item. It lives in an optional, so
    // its mere presence marks the store as busy.
    struct PurchaseItemOperation {
        iap::PurchaseCallback callback;
        std::shared_ptr<iap::IStoreItem> storeItem;
        // A missing callback gives the same answer as a callback that declines the result, so
        // callers need no separate null check before they treat the delivery as not taken.
        bool InvokeCallback(const std::shared_ptr<iap::IPurchaseItemResult>& result) const {
            return callback ? callback(result) : false;
        }
    };
    // The restore in progress, with the items gathered for it.
    struct RestorePurchasesOperation {
        std::function<void(const std::shared_ptr<iap::IRestorePurchasesResult>&)> callback;
        // Ordered and compared by pointer, not by identifier. The same item object added twice is
        // kept once, two objects with equal identifiers are both kept, and iteration does not
        // follow catalogue order.
        std::set<std::shared_ptr<iap::IStoreItem>> storeItems;
    };

    void StartPurchaseService();
    void OnRestoreComplete(bool succeeded);
    void RunSimulatedRestore();
    PurchaseProcessingResult CompletePurchaseOperation(const std::shared_ptr<Product>& product,
                                                       const std::shared_ptr<iap::IPurchaseItemResult>& result);
    std::shared_ptr<StoreItem> FindItem(const std::string& genericId);
    std::shared_ptr<iap::ISubscriptionInfo> RefreshedRecord(const std::shared_ptr<StoreItem>& item) const;
    bool IsActive(const iap::IStoreItem& item) const;

    engine::Signal<const std::shared_ptr<iap::IStoreItem>&> itemDataReceived_;
    iap::PurchaseHandlers purchaseComplete_;
    engine::Signal<const std::shared_ptr<iap::IRestorePurchasesResult>&> restorePurchasesComplete_;
    bool isInitialized_ = false;
    std::optional<engine::CancellationSource> cancellationTokenSource_;
    // Holds a value exactly while a purchase counts as running for canStartExclusiveOperation().
    // Leaving it filled after the outcome would block later purchases and restores alike.
    std::optional<PurchaseItemOperation> purchaseItemOperation_;
    std::optional<RestorePurchasesOperation> restorePurchasesOperation_;
    // Kept as the concrete type for internal use. A vector of these pointers does not convert to a
    // vector of interface pointers, so storeItems() has to build a new one.
    std::vector<std::shared_ptr<StoreItem>> storeItems_;
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> pendingPurchases_;
    std::shared_ptr<IStoreController> storeController_;
    std::shared_ptr<IExtensionProvider> extensionProvider_;
    std::unique_ptr<StoreAnalyticsHelper> storeAnalyticsHelper_;
    std::shared_ptr<IPurchaseHistoryHelper> purchaseHistoryHelper_;
    std::optional<ConfigurationBuilder> configuration_;
    std::unique_ptr<StoreItemProvider> storeItemProvider_;
    // What the host asked for, as opposed to purchasingModule_ below.
    std::shared_ptr<IPurchasingModule> customPurchasingModule_;
    std::shared_ptr<IPurchasingModule> purchasingModule_;
    // Mutable so that const members such as subscriptionRewardManager() may assign it.
    mutable std::shared_ptr<SubscriptionRewardManager> subscriptionRewardManager_;
    std::shared_ptr<iap::IStoreSettings> storeSettings_;
    // Members are destroyed in reverse order, so this connection goes before the controller,
    // provider and settings declared above it. Keep it below them.
    engine::Connection reachability_;
    bool isFakeSubscriptionEnabled_ = false;
    bool purchaseServiceStarted_ = false;
};

}  // namespace modules::store
