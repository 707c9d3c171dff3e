#include "game/economy/subscription/subscription_service.h"

#include <algorithm>
#include <utility>

#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/utilities/scheduler_extension.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/economy/subscription/subscription_restore.h"
#include "game/economy/subscription/subscription_rewards.h"
#include "game/economy/subscription/subscription_storage.h"
#include "game/model/contexts.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;
using modules::general::abstraction::SubscriptionType;

namespace {

class SubscriptionImpl final : public ISubscription {
public:
    SubscriptionImpl(SubscriptionType type, bool isVerified) : type_(type), isVerified_(isVerified) {}
    SubscriptionType Type() const override { return type_; }
    bool IsVerified() const override { return isVerified_; }

private:
    SubscriptionType type_;
    bool isVerified_;
};

std::shared_ptr<iap::IStoreManager> Store() { return modules::general::Services::StoreManager(); }

}  // namespace

// Decides whether a record stands for a running subscription.
class ISubscriptionFactory {
public:
    virtual ~ISubscriptionFactory() = default;
    // Sets `subscription` to the running subscription that the record stands for at this moment (null when it stands
    // for none) and answers whether that decision is final.
    virtual bool TryCreate(const SubscriptionStorageUnit& unit, std::shared_ptr<const ISubscription>& subscription) = 0;
};

namespace {

// Decides a record on the server's clock, so that a moved device clock neither ends nor renews it. Before that clock
// is known it asks for it and answers on the device's, and that answer is not final.
class LocalSubscriptionFactory final : public ISubscriptionFactory {
public:
    LocalSubscriptionFactory(ITimeService& timeService, ITimeValidationService& timeValidationService)
        : timeService_(timeService), timeValidationService_(timeValidationService) {}

    bool TryCreate(const SubscriptionStorageUnit& unit, std::shared_ptr<const ISubscription>& subscription) override {
        const bool fetched = timeValidationService_.IsServerTimestampFetched();
        std::int64_t now = 0;
        if (fetched) {
            now = timeValidationService_.ServerTimestamp();
        } else {
            now = timeService_.Timestamp();
            timeValidationService_.StartTimeValidation();
        }
        subscription = nullptr;
        if (now < unit.expirationTimestamp) subscription = std::make_shared<SubscriptionImpl>(unit.Type(), fetched);
        return fetched;
    }

private:
    ITimeService& timeService_;
    ITimeValidationService& timeValidationService_;
};

}  // namespace

SubscriptionPurchaseResult CreateWithError(SubscriptionPurchaseError error) {
    SubscriptionPurchaseResult result;
    result.errorType = error;
    switch (error) {
        case SubscriptionPurchaseError::AlreadyHaveSubscription:
            result.errorMessage = "You already have a subscription. You cannot have multiple subscriptions";
            break;
        case SubscriptionPurchaseError::AlreadyPurchasing:
            result.errorMessage = "Already purchasing subscription";
            break;
        case SubscriptionPurchaseError::NoInternet: result.errorMessage = "No internet connection"; break;
        case SubscriptionPurchaseError::StoreError:
        case SubscriptionPurchaseError::IapNotLoaded: result.errorMessage = "Something went wrong"; break;
        case SubscriptionPurchaseError::Canceled:
        case SubscriptionPurchaseError::None: break;
    }
    return result;
}

std::shared_ptr<iap::IStoreItem> SubscriptionProductIds::Get(SubscriptionType type) {
    const auto store = Store();
    if (!store) return nullptr;
    for (const auto& item : store->storeItems()) {
        if (item && (item->isSubscription() || item->identifier() == NoSubscriptionId) &&
            item->subscriptionType() == type) {
            return item;
        }
    }
    return nullptr;
}

const char* SubscriptionProductIds::ShopItemId(SubscriptionType type) {
    switch (type) {
        case SubscriptionType::None: return NoSubscriptionId;
        case SubscriptionType::Weekly: return "diamondweekly";
        case SubscriptionType::Monthly: return "diamondmonthly";
        case SubscriptionType::Yearly: return "diamondyearly";
    }
    return NoSubscriptionId;
}

// Asked of the store's list each time rather than kept from a first look, since the list may still be empty then.
bool SubscriptionProductIds::IsSubscriptionTyped(SubscriptionType type) {
    const auto item = Get(type);
    return item && item->isSubscription();
}

std::optional<SubscriptionType> SubscriptionProductIds::TryGetTypeFromProductId(const std::string& productId) {
    const auto store = Store();
    if (!store) return std::nullopt;
    for (const auto& item : store->storeItems()) {
        if (item && item->isSubscription() && item->productId() == productId) return item->subscriptionType();
    }
    return std::nullopt;
}

SubscriptionServiceImpl::SubscriptionServiceImpl(Contexts& contexts, PrefsService& prefsService,
                                                 ShopService& shopService, ITimeService& timeService,
                                                 ITimeValidationService& timeValidationService,
                                                 InternetService& internetService, StatsService* statsService,
                                                 AnalyticsService* analyticsService)
    : Service(contexts),
      prefsService_(prefsService),
      shopService_(shopService),
      timeValidationService_(timeValidationService),
      internetService_(internetService),
      statsService_(statsService),
      analyticsService_(analyticsService),
      storage_(std::make_unique<SubscriptionStorage>(prefsService)) {
    for (const SubscriptionType type :
         {SubscriptionType::Weekly, SubscriptionType::Monthly, SubscriptionType::Yearly, SubscriptionType::None}) {
        subscriptionFactories_.emplace(type,
                                       std::make_unique<LocalSubscriptionFactory>(timeService, timeValidationService));
    }
    ScheduleInitialRestore();
    rewardFactory_ = std::make_unique<SubscriptionRewardFactoryImpl>(contexts, *this, timeValidationService, *storage_);
    history_ = std::make_unique<SubscriptionHistoryImpl>(internetService, shopService);
}

SubscriptionServiceImpl::~SubscriptionServiceImpl() = default;

bool SubscriptionServiceImpl::TryCreate(const SubscriptionStorageUnit& unit,
                                        std::shared_ptr<const ISubscription>& subscription) {
    return subscriptionFactories_.at(unit.Type())->TryCreate(unit, subscription);
}

std::shared_ptr<const ISubscription> SubscriptionServiceImpl::GetActive() {
    // A copy: an ended record is deleted from the cache while it is walked.
    const auto units = storage_->GetAll();
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        std::shared_ptr<const ISubscription> subscription;
        const bool final = TryCreate(**unit, subscription);
        if (subscription) return subscription;
        if (final) storage_->Delete((*unit)->Type());
    }
    return nullptr;
}

std::int64_t SubscriptionServiceImpl::StoreExpiration(SubscriptionType type) const {
    const auto item = SubscriptionProductIds::Get(type);
    const auto info = item ? item->subscriptionInfo() : nullptr;
    return info ? info->expirationDate().ToUnixMilliseconds() / 1000 : 0;
}

bool SubscriptionServiceImpl::TryInject(SubscriptionType type) {
    const auto item = SubscriptionProductIds::Get(type);
    const auto info = item ? item->subscriptionInfo() : nullptr;
    if (!info || !info->isSubscribed()) return false;
    const std::int64_t expiration = StoreExpiration(type);
    if (const auto stored = storage_->GetUnitByType(type); stored && stored->expirationTimestamp >= expiration) {
        return false;
    }
    auto unit = std::make_shared<SubscriptionStorageUnit>(type);
    unit->startTimestamp = timeValidationService_.ServerTimestamp();
    unit->expirationTimestamp = expiration;
    const auto stored = storage_->CreateOrUpdate(std::move(unit));
    // What was restored is kept at once: the player is not asked to restore it again after a kill.
    prefsService_.Commit();
    std::shared_ptr<const ISubscription> subscription;
    TryCreate(*stored, subscription);
    onActiveSubscriptionChanged_.Emit(*this, subscription);
    return true;
}

void SubscriptionServiceImpl::Purchase(SubscriptionType type, PurchaseCallback callback) {
    if (!runningPurchases_.empty()) {
        if (callback) callback(CreateWithError(SubscriptionPurchaseError::AlreadyPurchasing));
        return;
    }
    CancelInitialRestore();
    runningPurchases_.push_back(type);
    AskStoreToBuy(type, std::move(callback));
}

void SubscriptionServiceImpl::AskStoreToBuy(SubscriptionType type, PurchaseCallback callback) {
    const auto store = Store();
    if (!store) {
        std::erase(runningPurchases_, type);
        if (callback) callback(CreateWithError(SubscriptionPurchaseError::StoreError));
        return;
    }
    store->PurchaseItem(
        SubscriptionProductIds::ShopItemId(type),
        [this, type, callback = std::move(callback)](const std::shared_ptr<iap::IPurchaseItemResult>& result) {
            // The answer may come from the store's own thread: the main thread records it, and tells the store once
            // the record is on the disk. Until then the purchase stays open at the store.
            modules::general::SchedulerAction action(
                std::function<void()>([this, type, callback, result] { OnPurchaseAnswered(type, callback, result); }));
            SchedulerExtension::CallMethodWithDelayLocked(*modules::general::Scheduler::Instance(), this,
                                                          std::move(action), 0.0f, false);
            return false;
        },
        "", nullptr);
}

void SubscriptionServiceImpl::OnPurchaseAnswered(SubscriptionType type, const PurchaseCallback& callback,
                                                 const std::shared_ptr<iap::IPurchaseItemResult>& result) {
    using modules::general::abstraction::PurchaseItemResultCode;
    // The store does one purchase or restore at a time and refuses another meanwhile. A purchase tapped while it is
    // busy (with the purchase history's restore, which starts as the products come in, just when an offer opened at
    // start is tapped) asks again in the next frame, and so waits for the store; a store not yet started still fails
    // it at once.
    if (const auto store = Store();
        result->resultCode() == PurchaseItemResultCode::InvalidState && store && store->isInitialized()) {
        AskStoreToBuy(type, callback);
        return;
    }
    std::erase(runningPurchases_, type);
    if (result->resultCode() != PurchaseItemResultCode::Ok) {
        const auto error = result->resultCode() == PurchaseItemResultCode::Canceled
                               ? SubscriptionPurchaseError::Canceled
                               : SubscriptionPurchaseError::StoreError;
        if (callback) callback(CreateWithError(error));
        if (!wasInitialRestorePerformed_) ScheduleInitialRestore();
        return;
    }
    auto unit = std::make_shared<SubscriptionStorageUnit>(type);
    unit->startTimestamp = timeValidationService_.ServerTimestamp();
    unit->expirationTimestamp = type == SubscriptionType::None
                                    ? SubscriptionTypeExtension::GetPredefinedExpirationTimestamp(type)
                                    : StoreExpiration(type);
    const auto record = storage_->CreateOrUpdate(std::move(unit));
    if (const auto item = SubscriptionProductIds::Get(type)) {
        shopService_.itemsRepository().SetPurchased(item->productId());
    }
    // The record is on the disk before the store hears that the purchase was taken; a disk that refuses leaves the
    // purchase open at the store, to be delivered again.
    const bool stored = prefsService_.Commit();
    std::shared_ptr<const ISubscription> subscription;
    TryCreate(*record, subscription);
    onActiveSubscriptionChanged_.Emit(*this, subscription);
    if (callback)
        callback(SubscriptionPurchaseResult{true, SubscriptionPurchaseError::None, std::nullopt, subscription});
    if (const auto store = Store(); stored && store) store->ConfirmPendingPurchase(result);
}

void SubscriptionServiceImpl::ScheduleInitialRestore() {
    initialRestoreTask_ = modules::general::Scheduler::Instance()->CallMethodWithDelay(
        this, modules::general::SchedulerAction(this, &SubscriptionServiceImpl::RunInitialRestore),
        InitialRestoreCooldown, false);
}

void SubscriptionServiceImpl::RunInitialRestore() {
    initialRestoreTask_.reset();
    initialRestoreFlow_ =
        std::make_unique<SubscriptionBackgroundRestoreFlow>(*contexts_.stats, shopService_, timeValidationService_,
                                                            internetService_, statsService_, analyticsService_, *this);
    const auto finish = [this](bool succeeded) {
        // The flow is let go of once its last step has returned.
        SchedulerExtension::CallMethodWithDelayLocked(
            *modules::general::Scheduler::Instance(), this,
            modules::general::SchedulerAction(std::function<void()>(
                [flow = std::shared_ptr<SubscriptionBackgroundRestoreFlow>(std::move(initialRestoreFlow_))] {})),
            0.0f, false);
        if (succeeded) {
            wasInitialRestorePerformed_ = true;
        } else {
            ScheduleInitialRestore();
        }
    };
    initialRestoreFlow_->SetSuccessCallback([finish] { finish(true); });
    initialRestoreFlow_->SetErrorCallback([finish](SubscriptionBackgroundRestoreError) { finish(false); });
    initialRestoreFlow_->Run();
}

void SubscriptionServiceImpl::CancelInitialRestore() {
    if (initialRestoreTask_) modules::general::Scheduler::Instance()->UnscheduleTask(initialRestoreTask_);
    initialRestoreTask_.reset();
    if (initialRestoreFlow_) {
        initialRestoreFlow_->Cancel();
        initialRestoreFlow_.reset();
    }
}

}  // namespace game
