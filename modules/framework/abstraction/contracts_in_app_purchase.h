/*
 * Lets game code start purchases, restores and subscription queries through abstract classes, with
 * an item or the manager as the entry point. A purchase takes a callback and a pre-native
 * callback, and its outcome travels as an IPurchaseItemResult to handlers that answer with a bool.
 * PurchaseHandlers, the one class here with working logic, folds those answers into a single
 * handled flag. Restores report through a callback and a signal that return no answer. The static
 * Describe functions give three of the interfaces the names they carry in the type builder.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/ioc/object.h"
#include "modules/framework/utilities/date_time.h"

// The contracts of the store module: items, purchases, restores and subscriptions.
namespace modules::general::abstraction::in_app_purchase {

using abstraction::PurchaseItemResultCode;
using abstraction::PurchaseTransactionState;
using abstraction::RestorePurchasesResultCode;
using abstraction::StoreItemStatus;
using abstraction::SubscriptionType;

// Declared ahead because the callback aliases and PurchaseHandlers mention results before the
// classes are defined, and because items, results and subscription infos refer to one another.
// Holding them through shared_ptr needs no complete type.
class IStoreItem;
class IPurchaseItemResult;
class IRestorePurchasesResult;
class ISubscriptionInfo;
class ISubscriptionRewardManager;

// Answers whether the purchase was handled, so that the store may confirm it.
using PurchaseCallback = std::function<bool(const std::shared_ptr<IPurchaseItemResult>&)>;
// Told the product id and the identifier just before the native purchase dialog opens.
using PreNativeCallback = std::function<void(const std::pair<std::string, std::string>&)>;

// The handlers of a purchase's outcome. Every handler is asked, in the order they were added, also after one has
// answered true; the purchase counts as handled when any of them took care of it.
class PurchaseHandlers {
public:
    // Wraps the handler so that its answer lands in the flag shared by the whole emission. The
    // call must stay on the left of ||: written as handled || handler(result), it would be skipped
    // once an earlier handler had answered true. An empty std::function is accepted here and
    // throws std::bad_function_call only when a result is delivered.
    [[nodiscard]] engine::Connection Connect(PurchaseCallback handler) {
        return signal_.Connect([handler = std::move(handler)](const std::shared_ptr<IPurchaseItemResult>& result,
                                                              bool& handled) { handled = handler(result) || handled; });
    }
    // Starts from false, so with no handlers connected the answer is false. With handlers
    // answering false, true, false the flag goes false, true, true, because a later false is
    // combined with the true already there.
    bool Invoke(const std::shared_ptr<IPurchaseItemResult>& result) {
        bool handled = false;
        signal_.Emit(result, handled);
        return handled;
    }

private:
    // The bool& argument is the way back for the answers: each wrapper writes to the local
    // variable of the Invoke call that is running, so no result is kept between two emissions.
    engine::Signal<const std::shared_ptr<IPurchaseItemResult>&, bool&> signal_;
};

// The result code and the transaction state are separate enumerations whose numbers do not match,
// so never cast one to the other: Failed is 1 as a result code but 0 as a state, where 1 means
// Purchased, and DeferredPrePurchased is 5 in one and 4 in the other.
class IPurchaseItemResult {
public:
    virtual ~IPurchaseItemResult() = default;
    virtual PurchaseItemResultCode resultCode() const = 0;
    virtual std::string message() const = 0;
    virtual std::shared_ptr<IStoreItem> storeItem() const = 0;
    virtual std::string transactionId() const = 0;
    virtual PurchaseTransactionState transactionState() const = 0;
    virtual bool isSucceeded() const = 0;
};

class IRestorePurchasesResult {
public:
    virtual ~IRestorePurchasesResult() = default;
    virtual RestorePurchasesResultCode resultCode() const = 0;
    virtual std::string message() const = 0;
    // The set is ordered and made unique by pointer, not by product. Its iteration order therefore
    // says nothing about the catalogue, and two objects for the same product would both be kept.
    virtual std::set<std::shared_ptr<IStoreItem>> storeItems() const = 0;
    virtual bool isSucceeded() const = 0;
};

// An info hands out its item and an item hands out its info, both as shared_ptr. An implementation
// that stores an owning pointer on both sides creates a cycle that is never freed; one side should
// hold a weak reference or build its answer on demand.
class ISubscriptionInfo {
public:
    virtual ~ISubscriptionInfo() = default;
    virtual std::shared_ptr<IStoreItem> storeItem() const = 0;
    virtual std::string productId() const = 0;
    // The general:: prefix matters: a plain DateTime in this namespace would find the alias from
    // module_records.h, a system_clock time point, before the one in modules::general.
    virtual general::DateTime purchaseDate() const = 0;
    virtual general::DateTime expirationDate() const = 0;
    virtual bool isSubscribed() const = 0;
    virtual bool isExpired() const = 0;
    virtual bool isCancelled() const = 0;
    virtual bool isFreeTrial() const = 0;
    virtual bool isAutoRenewing() const = 0;
    virtual general::TimeSpan remainingTime() const = 0;
};

// The signals and handlers are returned by reference, so the item must own them for as long as it
// lives. Their accessors are not const, so a const item can be read but not subscribed to. Texts
// come back as copies that the caller may keep.
class IStoreItem {
public:
    virtual ~IStoreItem() = default;
    virtual engine::Signal<>& dataReceived() = 0;
    // Uses PurchaseHandlers instead of a plain signal because the outcome of a purchase needs an
    // answer. The purchaseRestored signal only informs its listeners.
    virtual PurchaseHandlers& purchaseComplete() = 0;
    virtual engine::Signal<const std::shared_ptr<IPurchaseItemResult>&>& purchaseRestored() = 0;
    virtual std::string identifier() const = 0;
    virtual std::string productId() const = 0;
    virtual std::string parentProductId() const = 0;
    virtual bool hasParentProduct() const = 0;
    virtual std::int32_t tier() const = 0;
    virtual float tierPrice() const = 0;
    virtual StoreItemStatus status() const = 0;
    virtual std::string localizedPrice() const = 0;
    virtual std::string realPrice() const = 0;
    virtual std::string currencyCode() const = 0;
    virtual std::string title() const = 0;
    virtual std::string description() const = 0;
    virtual bool isConsumable() const = 0;
    virtual bool isNonConsumable() const = 0;
    virtual bool isSubscription() const = 0;
    virtual bool isPriceActual() const = 0;
    virtual bool isPurchased() const = 0;
    virtual std::shared_ptr<ISubscriptionInfo> subscriptionInfo() const = 0;
    virtual SubscriptionType subscriptionType() const = 0;
    virtual bool IsIdentifierEqualsTo(const std::string& identifier) const = 0;
    virtual bool IsProductIdEqualsTo(const std::string& productId) const = 0;
    // Both functions are taken by value, so an implementation can move them into storage and call
    // them after this method has returned. Whatever they capture must live that long.
    virtual void Purchase(PurchaseCallback callback, const std::string& placement,
                          PreNativeCallback preNativeCallback) = 0;
};

class ISubscriptionRewardManager {
public:
    virtual ~ISubscriptionRewardManager() = default;
    virtual bool isRewardPopupAvailable() const = 0;
    virtual std::int32_t subscriptionDaysForReward() const = 0;
    virtual void ClaimReward() = 0;
};

class IStoreManager {
public:
    virtual ~IStoreManager() = default;
    virtual engine::Signal<const std::shared_ptr<IStoreItem>&>& itemDataReceived() = 0;
    virtual PurchaseHandlers& purchaseComplete() = 0;
    virtual engine::Signal<const std::shared_ptr<IRestorePurchasesResult>&>& restorePurchasesComplete() = 0;
    // Returned by value, so a caller can loop over the list and pass its entries to
    // ConfirmPendingPurchase without disturbing its own iteration.
    virtual std::vector<std::shared_ptr<IPurchaseItemResult>> pendingPurchases() const = 0;
    virtual void PurchaseItem(const std::shared_ptr<IStoreItem>& item, PurchaseCallback callback,
                              const std::string& placement, PreNativeCallback preNativeCallback) = 0;
    // A string literal selects this overload, since a shared_ptr cannot be made implicitly from a
    // raw pointer. A bare nullptr converts to both parameter types and does not compile.
    virtual void PurchaseItem(const std::string& identifier, PurchaseCallback callback, const std::string& placement,
                              PreNativeCallback preNativeCallback) = 0;
    virtual bool isRestorePurchasesImplemented() const = 0;
    virtual void RestorePurchases(std::function<void(const std::shared_ptr<IRestorePurchasesResult>&)> callback) = 0;
    virtual std::vector<std::shared_ptr<IStoreItem>> storeItems() const = 0;
    virtual bool isSandboxEnvironment() const = 0;
    virtual std::shared_ptr<IStoreItem> GetStoreItem(const std::string& identifier) = 0;
    virtual bool IsStoreItemPurchased(const std::shared_ptr<IStoreItem>& storeItem) = 0;
    virtual bool IsStoreItemPurchased(const std::string& identifier) = 0;
    virtual std::shared_ptr<ISubscriptionRewardManager> subscriptionRewardManager() const = 0;
    virtual bool isFakeSubscriptionEnabled() const = 0;
    virtual void SetIsFakeSubscriptionEnabled(bool value) = 0;
    virtual bool hasAnyActiveSubscription() const = 0;
    virtual std::vector<std::shared_ptr<IStoreItem>> GetActiveSubscriptions() = 0;
    virtual bool IsSubscriptionTrialAvailable(const std::shared_ptr<IStoreItem>& item) = 0;
    virtual bool IsSubscriptionTrialAvailable(const std::string& identifier) = 0;
    virtual void ConfirmPendingPurchase(const std::shared_ptr<IPurchaseItemResult>& result) = 0;
    virtual bool isInitialized() const = 0;

    // The registered name is a literal with its own spelling of the namespaces, so renaming the
    // C++ class or namespace leaves it unchanged. Being static, it needs no instance of the
    // abstract class.
    static void Describe(engine::TypeBuilder<IStoreManager>& type) {
        type.Name("Modules.General.Abstraction.InAppPurchase.IStoreManager");
    }
};

// The catalogue as the game authors it, and how purchases of items with a parent product are made.
class IStoreSettings {
public:
    virtual ~IStoreSettings() = default;
    virtual std::string appStoreAppId() const = 0;
    virtual bool shouldPurchaseParentProduct() const = 0;
    virtual void SetShouldPurchaseParentProduct(bool value) = 0;
    // The catalogue's items, built once on the first call for the manager given then.
    virtual std::vector<std::shared_ptr<IStoreItem>> GetStoreItems(IStoreManager& storeManager) const = 0;

    static void Describe(engine::TypeBuilder<IStoreSettings>& type) {
        type.Name("Modules.General.Abstraction.InAppPurchase.IStoreSettings");
    }
};

// What the attribution service tells the store for a purchase's developer payload.
class IPurchaseAnalytics {
public:
    virtual ~IPurchaseAnalytics() = default;
    virtual std::string adjustUserId() const = 0;

    static void Describe(engine::TypeBuilder<IPurchaseAnalytics>& type) {
        type.Name("Modules.General.Abstraction.InAppPurchase.IPurchaseAnalytics");
    }
};

}  // namespace modules::general::abstraction::in_app_purchase
