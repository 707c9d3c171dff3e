/*
 * Runs real-money purchases and restores between the game's catalogue and the platform's store.
 * Initialize builds the product list from the settings and hands it to the purchasing module, at
 * once or when the network returns, and OnInitialized then gives the catalogue items their
 * products and subscription records. PurchaseItem keeps an operation and calls the store; the
 * answer arrives in ProcessPurchase or OnPurchaseFailed, and outside a restore both lead to
 * CompletePurchaseOperation, which clears the operation and asks the handlers whether the purchase
 * was dealt with. RestorePurchases sets a second operation, which turns ProcessPurchase into a
 * restore until OnRestoreComplete ends it.
 */
#include "modules/advertising/store/store_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/random.h"
#include "engine/types/type_builder.h"
#include "modules/advertising/store/purchase_history.h"
#include "modules/advertising/store/purchase_results.h"
#include "modules/advertising/store/store_analytics_helper.h"
#include "modules/advertising/store/store_item.h"
#include "modules/advertising/store/store_utilities.h"
#include "modules/advertising/store/subscription_info.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/json/json.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/application_state.h"
#include "modules/platform/platform_contracts.h"

namespace modules::store {
namespace {

using general::CustomDebug;
using general::CustomPlayerPrefs;
using general::compact_json::Value;
using iap::PurchaseItemResultCode;
using iap::PurchaseTransactionState;

std::shared_ptr<general::IDataStateService> DataState() { return general::DataStateService::Instance(); }

// A product that the store knows only by a catalogue item's ids.
std::shared_ptr<Product> ProductKnownBy(const iap::IStoreItem& item) {
    // Only the two ids are filled in; type, receipt and transaction id keep the defaults of
    // Product. PurchaseItem uses it to report a product the store lacks, and the simulated restore
    // for an item without store data.
    auto product = std::make_shared<Product>();
    product->definition.id = item.identifier();
    product->definition.storeSpecificId = item.productId();
    return product;
}

// An error raised by the game's purchase handlers, carried out of the store's callback with what was being done.
class PurchaseHandlingError : public std::runtime_error {
public:
    PurchaseHandlingError(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    // Lets a catcher rethrow the handler's own error with std::rethrow_exception and so reach its
    // real type, which the text in what() no longer carries.
    const std::exception_ptr& inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

// Runs the call and passes its value through. An exception of any type leaves as
// PurchaseHandlingError: with the message "Got X!" and an inner error saying "no wallet", the text
// becomes "Got X! no wallet".
template <class F>
auto Wrapped(const std::string& message, F&& call) {
    try {
        return call();
    } catch (...) {
        std::string what = message;
        // Rethrowing inside the handler is the way to read the text of an exception caught by
        // "...". One that does not derive from std::exception adds nothing to the message.
        try {
            throw;
        } catch (const std::exception& error) {
            what += std::string(" ") + error.what();
        } catch (...) {
        }
        // The inner handler has ended by now, so current_exception() is the handler's original
        // error again.
        throw PurchaseHandlingError(what, std::current_exception());
    }
}

// Serves the log line of ProcessPurchase. The product type is written as its number, not its name.
std::string ProductJson(const Product& product) {
    Value definition = Value::Dictionary();
    definition.Set("id", product.definition.id);
    definition.Set("storeSpecificId", product.definition.storeSpecificId);
    definition.Set("type", static_cast<std::int32_t>(product.definition.type));
    Value object = Value::Dictionary();
    object.Set("definition", std::move(definition));
    object.Set("availableToPurchase", product.availableToPurchase);
    object.Set("transactionID", product.transactionId);
    object.Set("receipt", product.receipt);
    return general::compact_json::Json::Serialize(object);
}

std::string TypeName(const engine::TypeInfo& type) { return type.name(); }

}  // namespace

// The constructor and destructor are defined here because a unique_ptr needs its type complete
// where it is destroyed, and this is where the headers of the helper types are included.
StoreManager::StoreManager() = default;
StoreManager::~StoreManager() = default;

// Besides naming the stores, this table decides where a restore is possible: a store without an
// entry makes isRestorePurchasesImplemented false and RestorePurchases throw.
const std::vector<std::pair<StoreType, std::string>>& StoreManager::SupportedStoreNames() {
    // The list lives until the program ends, so the pointers into it that SupportedStoreName
    // returns stay valid.
    static const std::vector<std::pair<StoreType, std::string>> names = {{StoreType::AmazonAppStore, "AmazonApps"},
                                                                         {StoreType::AppleAppStore, "AppleAppStore"},
                                                                         {StoreType::GooglePlay, "GooglePlay"},
                                                                         {StoreType::HuaweiAppGallery, "AppGallery"},
                                                                         {StoreType::fake, "fake"}};
    return names;
}

namespace {
std::string_view ResultCodeName(iap::PurchaseItemResultCode code) {
    switch (code) {
        case iap::PurchaseItemResultCode::Ok: return "Ok";
        case iap::PurchaseItemResultCode::Failed: return "Failed";
        case iap::PurchaseItemResultCode::Canceled: return "Canceled";
        case iap::PurchaseItemResultCode::InvalidState: return "InvalidState";
        case iap::PurchaseItemResultCode::DeferredPrePurchased: return "DeferredPrePurchased";
    }
    // Reached by a value outside the enumeration, so that the log line still gets some text.
    return "Unknown";
}

const std::string* SupportedStoreName(StoreType type) {
    // The binding must stay a reference: the address returned below then belongs to the static
    // list and not to a copy that dies with the loop.
    for (const auto& [store, name] : StoreManager::SupportedStoreNames()) {
        if (store == type) return &name;
    }
    return nullptr;
}
}  // namespace

void StoreManager::InitializeService(
    general::ioc::IServiceContainer& container, std::function<void()> onComplete,
    std::function<void(IInitializableService&, general::initialization_queue::InitializationStatus)> onError) {
    // Initialize reports failure as text and success as an empty optional, so one of the two
    // callbacks follows, never both. Success means that the catalogue is ready, not that the store
    // has answered.
    const auto error =
        Initialize(general::ioc::GetService<iap::IStoreSettings>(container),
                   general::ioc::GetService<platform::IAdvertisingIdentifier>(container),
                   general::ioc::GetService<platform::IServerTimeChecker>(container),
                   general::ioc::GetService<iap::IPurchaseAnalytics>(container),
                   general::ioc::GetService<general::abstraction::IPurchaseAnalyticsParameters>(container));
    if (error) {
        CustomDebug::LogError(*error);
        onError(*this, general::initialization_queue::InitializationStatus::Failed);
        return;
    }
    // The game waits for the catalogue or the purchase service by itself.
    onComplete();
}

std::optional<std::string> StoreManager::Initialize(
    std::shared_ptr<iap::IStoreSettings> storeSettings,
    std::shared_ptr<platform::IAdvertisingIdentifier> advertisingIdentifier,
    std::shared_ptr<platform::IServerTimeChecker> serverTimeChecker,
    std::shared_ptr<iap::IPurchaseAnalytics> purchaseAnalytics,
    std::shared_ptr<general::abstraction::IPurchaseAnalyticsParameters> purchaseAnalyticsParameters) {
    // The flag is raised in OnInitialized, when the store answers, and not at the end of this
    // method.
    if (isInitialized_) return std::string("StoreManager: StoreManager is already initialized.");
    // These two are required. The time checker and the two analytics services are passed on
    // without a check here.
    if (!storeSettings || !advertisingIdentifier) {
        return "StoreManager: can't initialize StoreManager because " +
               TypeName(engine::TypeOf<iap::IStoreSettings>()) + " == null " + "and/or " +
               TypeName(engine::TypeOf<platform::IAdvertisingIdentifier>()) + " == null!";
    }
    storeSettings_ = storeSettings;
    cancellationTokenSource_.emplace();
    storeAnalyticsHelper_ = std::make_unique<StoreAnalyticsHelper>(
        storeSettings, advertisingIdentifier, std::move(purchaseAnalytics), std::move(purchaseAnalyticsParameters));
    StoreUtilities::SetServerTimeChecker(std::move(serverTimeChecker));

    purchasingModule_ = customPurchasingModule_ ? customPurchasingModule_ : StoreUtilities::PurchasingModule();
    const StoreType store = StoreUtilities::storeType();
    const std::string* storeName = SupportedStoreName(store);
    // A store outside the supported list is configured under its plain enumeration name, and its
    // products are then added with an empty list of store names.
    configuration_.emplace(storeName ? *storeName : std::string(NameOf(store)));
    storeItems_.clear();
    for (const auto& item : storeSettings->GetStoreItems(*this)) {
        // Items of another class are left out. FindItem and the completion code cast catalogue
        // items to StoreItem without a check, and that is valid because this list holds nothing
        // else.
        if (auto storeItem = std::dynamic_pointer_cast<StoreItem>(item)) storeItems_.push_back(std::move(storeItem));
    }
    const std::vector<std::string> names =
        storeName ? std::vector<std::string>{*storeName} : std::vector<std::string>{};
    for (const auto& item : storeItems_) {
        configuration_->AddProduct(item->identifier(), item->itemType(), item->productId(), names);
        if (item->hasParentProduct()) {
            // A parent has no identifier of its own in the game, so its product id is registered
            // as both ids. That is what lets WithId(parentProductId) find it in OnInitialized,
            // RefreshedRecord and PurchaseItem.
            configuration_->AddProduct(item->parentProductId(), item->itemType(), item->parentProductId(), names);
        }
    }

    auto& reachability = platform::ReachabilityHandler::Instance();
    // With a network the service starts within this call; without one Initialize still succeeds,
    // and the first usable change of status starts it.
    if (reachability.networkStatus() != platform::NetworkStatus::NotReachable) {
        StartPurchaseService();
    } else {
        CustomDebug::Log("StoreManager: the purchase service starts once the device is online.");
        reachability_ = reachability.NetworkReachabilityStatusChanged([this](platform::NetworkStatus status) {
            // A change of network may be told on any thread; the store is started from the main thread.
            general::Scheduler::Instance()->CallMethodFromEngineThread(
                general::SchedulerTarget(this), general::SchedulerAction(std::function<void()>([this, status] {
                    CustomDebug::Log(
                        "[StoreManager - ReachabilityHandler_OnNetworkReachabilityStatusChanged] isInitialized " +
                        std::string(isInitialized_ ? "True" : "False") + ", networkStatus " +
                        std::to_string(static_cast<int>(status)));
                    // Tested on the main thread when the action runs, not when the change was
                    // told: several changes may have been queued, and an earlier one may already
                    // have started the service.
                    if (status == platform::NetworkStatus::NotReachable || isInitialized_ || purchaseServiceStarted_)
                        return;
                    // One start is enough, so the subscription is dropped before the service is
                    // asked for anything.
                    reachability_.Disconnect();
                    StartPurchaseService();
                })));
        });
    }
    return std::nullopt;
}

void StoreManager::StartPurchaseService() {
    // The flag is set before the module is called, so a second call does nothing even while the
    // first is still waiting for the store's answer. It also stays set when there is no module.
    if (purchaseServiceStarted_) return;
    purchaseServiceStarted_ = true;
    if (!purchasingModule_) {
        CustomDebug::LogWarning("StoreManager: there is no purchase service on this device.");
        return;
    }
    // The store receives a shared pointer to this manager as its listener, so the manager must
    // itself be owned by a shared_ptr. The configuration must have been filled by Initialize
    // first.
    purchasingModule_->Initialize(std::static_pointer_cast<IStoreListener>(shared_from_this()), *configuration_);
}

void StoreManager::OnInitialized(std::shared_ptr<IStoreController> controller,
                                 std::shared_ptr<IExtensionProvider> extensions) {
    // From here Initialize refuses another call, and AssertManagerInitialized no longer throws.
    isInitialized_ = true;
    CustomDebug::Log("StoreManager: the purchase service is initialized.");
    storeController_ = std::move(controller);
    extensionProvider_ = std::move(extensions);
    if (StoreUtilities::storeType() == StoreType::GooglePlay && extensionProvider_->googlePlay()) {
        // The listener holds the manager weakly: the extension does not keep it alive, and a call
        // that comes after its end is ignored.
        std::weak_ptr<StoreManager> self = weak_from_this();
        extensionProvider_->googlePlay()->SetDeferredPurchaseListener([self](const std::shared_ptr<Product>& product) {
            if (auto manager = self.lock()) manager->OnDeferredPurchaseCallback(product);
        });
    }
    // Created before the items are told about their data. A handler that asks about a trial would
    // otherwise find no history and be told that the trial is available.
    purchaseHistoryHelper_ = StoreUtilities::CreateHistoryHelper(*extensionProvider_);
    for (const auto& item : storeItems_) {
        auto product = storeController_->WithId(item->identifier());
        std::shared_ptr<Product> parent;
        if (item->hasParentProduct()) parent = storeController_->WithId(item->parentProductId());
        // An item sold under a parent takes its subscription record from the parent's product. If
        // the store does not know that product, the record is built from nullopt and the item is
        // still told.
        const auto& source = item->hasParentProduct() ? parent : product;
        auto record = std::make_shared<SubscriptionInfoImplementor>(source ? source->subscription : std::nullopt,
                                                                    std::static_pointer_cast<iap::IStoreItem>(item));
        item->InvokeDataReceived(product, record, parent);
        // The manager's signal follows the item's own, so its listeners find the item already
        // holding the store's data.
        itemDataReceived_.Emit(item);
    }
    if (StoreUtilities::storeType() == StoreType::AmazonAppStore) {
        storeAnalyticsHelper_->SendAvailableSubscriptionsInfoAsync(*extensionProvider_);
    }
}

// A failure is written to the log and changes nothing else: isInitialized_ stays false, no
// controller is set, and the catalogue from Initialize remains readable.
void StoreManager::OnInitializeFailed(InitializationFailureReason reason) {
    CustomDebug::Log("[StoreManager - OnInitializeFailed] " + std::string(NameOf(reason)));
}

void StoreManager::OnInitializeFailed(InitializationFailureReason, const std::string& message) {
    CustomDebug::Log("[StoreManager - OnInitializeFailed] " + message);
}

// The unchecked cast relies on GetStoreItem returning entries of storeItems_, which are StoreItem
// objects. A null result stays null through it.
std::shared_ptr<StoreItem> StoreManager::FindItem(const std::string& genericId) {
    return std::static_pointer_cast<StoreItem>(GetStoreItem(genericId));
}

// Builds a new record from what the controller holds at this moment, so handlers see the
// subscription as it is after the purchase and not as it was in OnInitialized. Without a
// controller or product the record is made from nullopt; the result itself is never null.
std::shared_ptr<iap::ISubscriptionInfo> StoreManager::RefreshedRecord(const std::shared_ptr<StoreItem>& item) const {
    std::shared_ptr<Product> source;
    if (storeController_) {
        source = storeController_->WithId(item->hasParentProduct() ? item->parentProductId() : item->identifier());
    }
    return std::make_shared<SubscriptionInfoImplementor>(source ? source->subscription : std::nullopt,
                                                         std::static_pointer_cast<iap::IStoreItem>(item));
}

void StoreManager::PurchaseItem(const std::shared_ptr<iap::IStoreItem>& item, iap::PurchaseCallback callback,
                                const std::string& placement, iap::PreNativeCallback preNativeCallback) {
    // A null item ends the call without a word to the callback, as does an unknown identifier in
    // the overload below.
    if (!item) return;
    CustomDebug::Log("StoreManager: purchase is initiated " + item->productId());
    const char* reason = nullptr;
    if (!isNativeStoreManagerInitialized())
        reason = " because native store manager hasn't been initialized yet.";
    else if (!canStartExclusiveOperation())
        reason = " while another is in progress.";
    // A refusal goes to this caller's callback alone, with InvalidState; the item's and the
    // manager's purchase events stay silent, and an operation already running is untouched.
    if (reason) {
        const std::string message = "StoreManager: cannot start purchase operation for " + item->productId() + reason;
        CustomDebug::Log(message);
        if (callback)
            callback(std::make_shared<PurchaseItemResult>(item, PurchaseItemResultCode::InvalidState, message));
        return;
    }
    // The settings the store was started with are the ones the start-up queue registered.
    const bool buyParent = storeSettings_->shouldPurchaseParentProduct() && item->hasParentProduct();
    auto product = storeController_->WithId(buyParent ? item->parentProductId() : item->identifier());
    // This test only logs. A missing product ends the operation further down, while one marked
    // unavailable is still passed on to the store.
    if (!product || !product->availableToPurchase) {
        CustomDebug::Log("StoreManager: purchasing product " + item->identifier() +
                         " failed: it's either not found or not available for purchase.");
    }
    // The placement is kept outside the operation, because a purchase may be delivered when no
    // operation exists any more. CompletePurchaseOperation reads it back and removes it.
    if (!placement.empty()) DataState()->Set<std::string>(UnprocessedPurchasePlacementKey, placement, true);
    if (preNativeCallback) preNativeCallback({item->productId(), item->identifier()});
    // Set before the store is called, so that an answer given from inside that call already finds
    // the operation and its callback.
    purchaseItemOperation_ = PurchaseItemOperation{std::move(callback), item};
    if (!product) {
        // The store cannot sell what it does not have: the operation ends here so that later purchases still start.
        OnPurchaseFailed(ProductKnownBy(*item), PurchaseFailureReason::ProductUnavailable);
        return;
    }
    storeController_->InitiatePurchase(product, storeAnalyticsHelper_->developerPayload());
}

void StoreManager::PurchaseItem(const std::string& identifier, iap::PurchaseCallback callback,
                                const std::string& placement, iap::PreNativeCallback preNativeCallback) {
    const auto item = GetStoreItem(identifier);
    if (!item) return;
    PurchaseItem(item, std::move(callback), placement, std::move(preNativeCallback));
}

// The store's delivery of a product. Complete lets the store close the transaction; Pending keeps
// it open until ConfirmPendingPurchase or a later delivery that is handled.
PurchaseProcessingResult StoreManager::ProcessPurchase(const std::shared_ptr<Product>& purchasedProduct) {
    // A problem while writing the product for the log must not stop the purchase from being
    // processed.
    try {
        CustomDebug::Log("[StoreManager - ProcessPurchase] \n" + ProductJson(*purchasedProduct));
    } catch (const std::exception& error) {
        CustomDebug::LogError(error.what());
    }
    // While a restore runs, a delivery belongs to it: the item hears purchaseRestored instead of
    // purchaseComplete, and the transaction is completed whether or not a handler reacts. A
    // product outside the catalogue is completed too, unlike in the purchase path below.
    if (restorePurchasesOperation_) {
        const auto item = FindItem(purchasedProduct->definition.id);
        if (!item) return PurchaseProcessingResult::Complete;
        auto result = std::make_shared<PurchaseItemResult>(item, *purchasedProduct, PurchaseTransactionState::Restored);
        storeItemProvider().SetStoreItemPurchasedInternal(*item);
        // Collected here and handed over in the result by OnRestoreComplete.
        restorePurchasesOperation_->storeItems.insert(item);
        item->InvokePurchaseRestored(result, RefreshedRecord(item));
        return PurchaseProcessingResult::Complete;
    }
    PurchaseTransactionState state = PurchaseTransactionState::Purchased;
    // No operation and no key for the transaction means that nobody here is waiting for this
    // delivery, so it counts as bought again. A key exists when OnDeferredPurchaseCallback saved a
    // placement under the transaction id; such a late delivery is still Purchased.
    if (!purchaseItemOperation_ && !CustomPlayerPrefs::HasKey(purchasedProduct->transactionId)) {
        state = PurchaseTransactionState::RePurchased;
    }
    const auto item = FindItem(purchasedProduct->definition.id);
    if (!item) {
        // A product that the catalogue does not sell is nobody's purchase here; it is left open at the store.
        return PurchaseProcessingResult::Pending;
    }
    auto result = std::make_shared<PurchaseItemResult>(item, *purchasedProduct, state);
    storeItemProvider().SetStoreItemPurchasedInternal(*item);
    // The item's own product is preferred once the store has supplied it; the delivered one stands
    // in before that. The result keeps the data of the delivery in either case.
    return CompletePurchaseOperation(item->product() ? item->product() : purchasedProduct, result);
}

// The common end of purchases and failures. The item, the manager's handlers and the waiting
// callback are asked in that order, and one that takes care of the purchase is enough for
// Complete.
PurchaseProcessingResult StoreManager::CompletePurchaseOperation(
    const std::shared_ptr<Product>& product, const std::shared_ptr<iap::IPurchaseItemResult>& result) {
    const std::string id = product->definition.id;
    CustomDebug::Log("[StoreManager - CompletePurchaseOperation] product " + id + ", result " +
                     std::string(ResultCodeName(result->resultCode())) + "," + " receipt : " + product->receipt);
    // A deferred Google Play purchase is not paid yet. Returning before anything is touched keeps
    // the operation and the placement for OnDeferredPurchaseCallback and for the final delivery.
    if (StoreUtilities::storeType() == StoreType::GooglePlay &&
        result->transactionState() != PurchaseTransactionState::Failed && extensionProvider_ &&
        extensionProvider_->googlePlay() && extensionProvider_->googlePlay()->IsPurchasedProductDeferred(*product)) {
        CustomDebug::Log("[StoreManager - CompletePurchaseOperation] product " + id + " is deferred");
        return PurchaseProcessingResult::Pending;
    }
    const auto operation = std::move(purchaseItemOperation_);
    // Moving from an optional leaves it engaged, so it needs the reset. Done before the handlers
    // run, it lets them find no purchase in progress.
    purchaseItemOperation_.reset();

    if (result->isSucceeded()) {
        const std::string transactionId = result->transactionId();
        // True for a purchase that was deferred earlier: its placement waits under its transaction
        // id. Any other success takes the unprocessed placement, or an empty text if there is
        // none.
        const bool own = !transactionId.empty() && CustomPlayerPrefs::HasKey(transactionId);
        const std::string placement =
            own ? CustomPlayerPrefs::GetString(transactionId)
                : DataState()->Get<std::string>(UnprocessedPurchasePlacementKey, std::string());
        DataState()->Set<std::string>(PlacementKey, placement, true);
        // The saved placement is used once; it is already copied to PlacementKey, where handlers
        // called below can read it.
        if (own) CustomPlayerPrefs::DeleteKey(transactionId);
        DataState()->Remove(UnprocessedPurchasePlacementKey);
    }

    const auto item = std::static_pointer_cast<StoreItem>(result->storeItem());
    const auto quoted = "\"" + id + "\"";
    bool handled = false;
    if (item) {
        handled = Wrapped("Got an exception when trying InvokePurchaseComplete for " + quoted + "!",
                          [&] { return item->InvokePurchaseComplete(result, RefreshedRecord(item)); });
    }
    // The call stands left of "||" on purpose. Written as "handled || call", it would be skipped
    // once the item had handled the purchase, and the reward handlers would not run.
    handled = Wrapped("Got an exception when trying to calculate rewards for " + quoted + "!",
                      [&] { return purchaseComplete_.Invoke(result); }) ||
              handled;
    // With no operation waiting, a subscription counts as handled by itself, while a consumable or
    // non-consumable still needs a handler that accepts it. For example, a subscription delivered
    // with no callback and no handlers ends as Complete, a consumable as Pending.
    handled =
        Wrapped("Got an exception when trying to invoke \"cachedOperation\" for " + quoted + "!",
                [&] { return operation ? operation->InvokeCallback(result) : (item && item->isSubscription()); }) ||
        handled;

    if (result->isSucceeded()) {
        // A success that nobody took is remembered here. When the same transaction is delivered
        // again and handled, its entry is found by transaction id and removed; failures do not
        // touch the list.
        if (!handled) {
            pendingPurchases_.push_back(result);
        } else {
            const auto found =
                std::find_if(pendingPurchases_.begin(), pendingPurchases_.end(),
                             [&](const auto& pending) { return pending->transactionId() == result->transactionId(); });
            if (found != pendingPurchases_.end()) pendingPurchases_.erase(found);
        }
    }
    return handled ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

void StoreManager::OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) {
    CustomDebug::Log("[StoreManager - OnPurchaseFailed] product " + product->metadata.localizedTitle + ", reason " +
                     std::string(NameOf(reason)));
    // During a restore a failure is told to the item alone. The restore goes on, since
    // OnRestoreComplete is what ends it, and the saved placements are left as they are.
    if (restorePurchasesOperation_) {
        if (const auto item = FindItem(product->definition.id)) {
            auto result = std::make_shared<PurchaseItemResult>(item, PurchaseItemResultCode::Failed, std::string());
            item->InvokePurchaseComplete(result, RefreshedRecord(item));
        }
        return;
    }
    // A failed purchase has no further use for its placement, in either of the two places where it
    // may be kept.
    DataState()->Remove(UnprocessedPurchasePlacementKey);
    if (!product->transactionId.empty() && CustomPlayerPrefs::HasKey(product->transactionId)) {
        CustomPlayerPrefs::DeleteKey(product->transactionId);
    }
    const bool cancelled = reason == PurchaseFailureReason::UserCancelled;
    std::shared_ptr<iap::IStoreItem> item = GetStoreItem(product->definition.id);
    // If the catalogue lookup by the product's id finds nothing, the item of the running operation
    // is reported, so the callback still learns which purchase failed.
    if (!item && purchaseItemOperation_) item = purchaseItemOperation_->storeItem;
    // A cancel by the player has its own code and no message; another reason gives Failed with the
    // reason's name as the message.
    auto result = std::make_shared<PurchaseItemResult>(
        item, cancelled ? PurchaseItemResultCode::Canceled : PurchaseItemResultCode::Failed,
        cancelled ? std::string() : std::string(NameOf(reason)));
    const auto storeItem = std::static_pointer_cast<StoreItem>(item);
    // The failure takes the same path as a success so that the operation is cleared and its
    // callback called. The returned value has no use here, since there is no transaction to close.
    CompletePurchaseOperation(storeItem && storeItem->product() ? storeItem->product() : product, result);
}

void StoreManager::OnDeferredPurchaseCallback(const std::shared_ptr<Product>& product) {
    CustomDebug::Log("[StoreManager - OnDeferredPurchaseCallback] " + product->definition.id + " - " +
                     product->transactionId);
    // The handlers are run through the scheduler on the engine thread; the captured shared pointer
    // keeps the product alive until then.
    general::Scheduler::Instance()->CallMethodFromEngineThread(
        general::SchedulerTarget(this), general::SchedulerAction(std::function<void()>([this, product] {
            const auto item = FindItem(product->definition.id);
            auto result =
                std::make_shared<PurchaseItemResult>(item, *product, PurchaseTransactionState::DeferredPrePurchased);
            if (item) item->InvokePurchaseComplete(result, RefreshedRecord(item));
            purchaseComplete_.Invoke(result);
            if (purchaseItemOperation_) {
                // Moves the placement to a key of this transaction. When the payment arrives
                // later, perhaps after other purchases, ProcessPurchase knows it by that key and
                // CompletePurchaseOperation finds the right placement.
                CustomPlayerPrefs::SetString(
                    product->transactionId,
                    DataState()->Get<std::string>(UnprocessedPurchasePlacementKey, std::string()));
                const auto operation = std::move(purchaseItemOperation_);
                // The waiting caller is answered with DeferredPrePurchased now and will not be
                // called again; the final delivery reaches the item's and the manager's handlers.
                purchaseItemOperation_.reset();
                operation->InvokeCallback(result);
            }
        })));
}

bool StoreManager::isRestorePurchasesImplemented() const {
    return SupportedStoreName(StoreUtilities::storeType()) != nullptr;
}

void StoreManager::RestorePurchases(
    std::function<void(const std::shared_ptr<iap::IRestorePurchasesResult>&)> callback) {
    CustomDebug::Log("StoreManager: restore purchases is initiated");
    const char* message = nullptr;
    if (!isNativeStoreManagerInitialized()) {
        message =
            "StoreManager: cannot start restore purchases operation because native store manager hasn't been "
            "initialized yet.";
    } else if (!canStartExclusiveOperation()) {
        message = "StoreManager: cannot start restore purchases operation while another is in progress.";
    }
    if (message) {
        CustomDebug::Log(message);
        if (callback)
            callback(std::make_shared<RestorePurchasesResult>(iap::RestorePurchasesResultCode::InvalidState, message));
        return;
    }
    const StoreType store = StoreUtilities::storeType();
    if (!SupportedStoreName(store)) {
        throw general::NotSupportedError("Restore purchases is not implemented for store " +
                                         std::string(NameOf(store)) + "!");
    }
    // Must be set before the store is asked: ProcessPurchase looks at it to tell a restored
    // product from a purchase, and OnRestoreComplete ignores a completion without it.
    restorePurchasesOperation_ = RestorePurchasesOperation{std::move(callback), {}};
    std::weak_ptr<StoreManager> self = weak_from_this();
    auto done = [self](bool succeeded) {
        if (auto manager = self.lock()) manager->OnRestoreComplete(succeeded);
    };
    switch (store) {
        case StoreType::GooglePlay:
            if (auto* google = extensionProvider_->googlePlay())
                google->RestoreTransactions(done);
            else
                OnRestoreComplete(false);
            break;
        case StoreType::AppleAppStore:
            if (auto* apple = extensionProvider_->apple())
                apple->RestoreTransactions(done);
            else
                OnRestoreComplete(false);
            break;
        case StoreType::fake: RunSimulatedRestore(); break;
        // The supported stores without a case of their own, Amazon and Huawei, end at once with Ok
        // and an empty set of items.
        default: OnRestoreComplete(true); break;
    }
}

// Plays a restore for the fake store: after a short wait, the items that the provider gives are
// sent through ProcessPurchase as if the store had delivered them.
void StoreManager::RunSimulatedRestore() {
    static engine::Random random(0);
    // The draw is in thousandths of a second: 300 gives 0.3 s and 450 gives 0.45 s.
    const float delay = static_cast<float>(random.Range(300, 1000)) / 1000.0f;
    // Taken now, so that the delayed action obeys the source that was current when the restore
    // began. After a cancel it neither delivers items nor completes the restore.
    const auto token = cancellationTokenSource_->token();
    general::Scheduler::Instance()->CallMethodWithDelay(
        general::SchedulerTarget(this), general::SchedulerAction(std::function<void()>([this, token] {
            if (token.cancelled()) return;
            for (const auto& item : storeItemProvider().GetStoreItems()) {
                // The item's product is copied, so the delivery does not share the object the item
                // holds. The restore operation is still set here, which sends each call into the
                // restore branch.
                auto product = item->product() ? std::make_shared<Product>(*item->product()) : ProductKnownBy(*item);
                ProcessPurchase(product);
            }
            OnRestoreComplete(true);
        })),
        delay, true);
}

void StoreManager::OnRestoreComplete(bool succeeded) {
    CustomDebug::Log("StoreManager: restore purchases is completed " + std::string(succeeded ? "True" : "False") +
                     ", " + (restorePurchasesOperation_ ? "operation" : "null"));
    // A completion with no restore running, such as a second one for the same restore, tells
    // nobody.
    if (!restorePurchasesOperation_) return;
    auto result = std::make_shared<RestorePurchasesResult>(
        succeeded ? iap::RestorePurchasesResultCode::Ok : iap::RestorePurchasesResultCode::Failed, std::string());
    // The items are read before the operation is moved away on the next statement.
    result->SetStoreItems(restorePurchasesOperation_->storeItems);
    const auto operation = std::move(restorePurchasesOperation_);
    // Cleared before the signal and the callback, so code called from them no longer finds a
    // restore in progress.
    restorePurchasesOperation_.reset();
    restorePurchasesComplete_.Emit(result);
    if (operation->callback) operation->callback(result);
}

std::vector<std::shared_ptr<iap::IStoreItem>> StoreManager::storeItems() const {
    return {storeItems_.begin(), storeItems_.end()};
}

bool StoreManager::isSandboxEnvironment() const { return StoreUtilities::IsSandboxEnvironment(); }

// Looks through the whole catalogue by identifier before trying product ids, so an identifier wins
// whatever the order of items. If the first item's product id and the second item's identifier
// both match "gems", the second is returned. An empty id gives null quietly, an unknown one with
// an error in the log.
std::shared_ptr<iap::IStoreItem> StoreManager::GetStoreItem(const std::string& identifier) {
    if (identifier.empty()) return nullptr;
    for (const auto& item : storeItems_) {
        if (item->IsIdentifierEqualsTo(identifier)) return item;
    }
    for (const auto& item : storeItems_) {
        if (item->IsProductIdEqualsTo(identifier)) return item;
    }
    CustomDebug::LogError("StoreManager: an item with id '" + identifier + "' is not registered.");
    return nullptr;
}

// Ownership is judged by kind: a non-consumable by the flag saved under its product id, a
// subscription by being active now. A consumable is never owned, and null gives false.
bool StoreManager::IsStoreItemPurchased(const std::shared_ptr<iap::IStoreItem>& storeItem) {
    if (!storeItem) return false;
    if (storeItem->isNonConsumable()) return CustomPlayerPrefs::GetInt(storeItem->productId()) != 0;
    if (storeItem->isSubscription()) {
        for (const auto& active : GetActiveSubscriptions()) {
            // Compared by product id and not by object, so an item also counts as owned when
            // another catalogue item for the same product is the active one.
            if (active->IsProductIdEqualsTo(storeItem->productId())) return true;
        }
    }
    return false;
}

bool StoreManager::IsStoreItemPurchased(const std::string& identifier) {
    return IsStoreItemPurchased(GetStoreItem(identifier));
}

// Created on first request and shared afterwards. The getter is const but the reward manager takes
// a changeable StoreManager, hence the cast.
std::shared_ptr<iap::ISubscriptionRewardManager> StoreManager::subscriptionRewardManager() const {
    if (!subscriptionRewardManager_) {
        subscriptionRewardManager_ = std::make_shared<SubscriptionRewardManager>(const_cast<StoreManager&>(*this));
    }
    return subscriptionRewardManager_;
}

bool StoreManager::IsActive(const iap::IStoreItem& item) const {
    // Active by the store's record and by the true time, so that a device clock set forward ends nothing and one set
    // back prolongs nothing.
    const auto record = item.subscriptionInfo();
    // The end itself is excluded: with an expiration at 12:00:00 the subscription is active at
    // 11:59:59 and no longer at 12:00:00. An item without a record is not active.
    return item.isSubscription() && record && record->isSubscribed() &&
           StoreUtilities::VerifiedDateTime() < record->expirationDate();
}

bool StoreManager::hasAnyActiveSubscription() const {
    // The fake flag answers this question alone; GetActiveSubscriptions and IsStoreItemPurchased
    // still go by the records.
    if (isFakeSubscriptionEnabled_) return true;
    return std::any_of(storeItems_.begin(), storeItems_.end(), [this](const auto& item) { return IsActive(*item); });
}

std::vector<std::shared_ptr<iap::IStoreItem>> StoreManager::GetActiveSubscriptions() {
    std::vector<std::shared_ptr<iap::IStoreItem>> active;
    for (const auto& item : storeItems_) {
        if (IsActive(*item)) active.push_back(item);
    }
    return active;
}

bool StoreManager::IsSubscriptionTrialAvailable(const std::shared_ptr<iap::IStoreItem>& item) {
    if (!item || !item->isSubscription()) return false;
    // Without a history helper, as before OnInitialized, the player is taken as one who never
    // bought the item, and the trial is offered.
    if (!purchaseHistoryHelper_ || !purchaseHistoryHelper_->WasItemPurchased(*item)) return true;
    const auto record = item->subscriptionInfo();
    // After a purchase the answer stays true just while the record names a product and says that
    // it is in its free trial.
    return record && !record->productId().empty() && record->isFreeTrial();
}

bool StoreManager::IsSubscriptionTrialAvailable(const std::string& identifier) {
    return IsSubscriptionTrialAvailable(GetStoreItem(identifier));
}

// Closes a transaction that ProcessPurchase left Pending, once the game has dealt with it. It does
// nothing without a result, a controller, a catalogue item or the store's product.
void StoreManager::ConfirmPendingPurchase(const std::shared_ptr<iap::IPurchaseItemResult>& result) {
    if (!result || !storeController_) return;
    const auto item = std::static_pointer_cast<StoreItem>(result->storeItem());
    if (!item) return;
    auto product = storeController_->WithId(item->identifier());
    if (!product) return;
    // The store finishes the transaction of this delivery, not whichever came last for the product.
    auto confirmed = std::make_shared<Product>(*product);
    // The id is set on a copy, because the controller's product is shared and must keep its own
    // transaction id.
    confirmed->transactionId = result->transactionId();
    storeController_->ConfirmPendingPurchase(confirmed);
}

void StoreManager::AssertManagerInitialized() const {
    if (!isInitialized_) throw general::InvalidOperationError("StoreManager is not initialized yet.");
}

StoreItemProvider& StoreManager::storeItemProvider() {
    // Created on first use. The provider refers to storeItems_ instead of copying it, so it sees
    // later changes of the catalogue and must not outlive this manager.
    if (!storeItemProvider_) storeItemProvider_ = std::make_unique<StoreItemProvider>(storeItems_);
    return *storeItemProvider_;
}

void StoreManager::Describe(engine::TypeBuilder<StoreManager>& type) {
    type.Name("Modules.Store.StoreManager").Base<iap::IStoreManager>();
    type.Base<general::initialization_queue::IInitializableService>().Constructor<>();
    type.Attribute(
        general::initialization_queue::InitQueueServiceAttribute(3, general::ioc::TypeOf<iap::IStoreManager>()));
}

}  // namespace modules::store
