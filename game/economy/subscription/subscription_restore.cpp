/*
 * Turns what the store restores into subscription records and into a history of what was bought
 * before. Both jobs are flows whose steps are queued in their constructors, with checks first and
 * the store's restore last. The background restore passes its products to
 * RecordRestoredSubscriptions, which injects them into the service and reports the ones accepted.
 * The history flow collects types in a set, and SubscriptionHistoryImpl turns that set into
 * purchased marks in the shop's repository. Callers of the history must wait for a successful
 * Fetch before they ask WasPurchasedEarlier.
 */
#include "game/economy/subscription/subscription_restore.h"

#include <fmt/format.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/base/handle.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/stats_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/utilities/scheduler_extension.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/stats.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;
using modules::general::abstraction::SubscriptionType;
using store_flow::CancellableFlow;
using store_flow::IapLoadStep;
using store_flow::InternetCheckStep;
using store_flow::OnMainThread;
using store_flow::RestoredItems;
using store_flow::RestoreStepBase;
using store_flow::TimeValidationStep;

namespace {

// "subsсription_type": its fifth letter is the Cyrillic es, as the analytics reports spell it.
constexpr const char* kSubscriptionTypeParameter = "subs\u0441ription_type";

using TimeValidationSubscriptionBackgroundRestoreFlowStep = TimeValidationStep<SubscriptionBackgroundRestoreError>;
using InternetCheckSubscriptionBackgroundRestoreFlowStep = InternetCheckStep<SubscriptionBackgroundRestoreError>;
using IapLoadSubscriptionBackgroundRestoreFlowStep = IapLoadStep<SubscriptionBackgroundRestoreError>;
using InternetCheckSubscriptionHistoryFlowStep = InternetCheckStep<SubscriptionHistoryFetchStatus>;
using IapLoadSubscriptionHistoryFlowStep = IapLoadStep<SubscriptionHistoryFetchStatus>;

// The spelling sent to analytics. None, and a value outside the enum, fall through to "none".
const char* LowerTypeName(SubscriptionType type) {
    switch (type) {
        case SubscriptionType::Weekly: return "weekly";
        case SubscriptionType::Monthly: return "monthly";
        case SubscriptionType::Yearly: return "yearly";
        case SubscriptionType::None: break;
    }
    return "none";
}

// Records in the service each subscription that the store restores.
class MainSubscriptionBackgroundRestoreFlowStep final : public RestoreStepBase<SubscriptionBackgroundRestoreError> {
public:
    MainSubscriptionBackgroundRestoreFlowStep(IComplexActionFlowHandler<SubscriptionBackgroundRestoreError>& handler,
                                              ISubscriptionInjectable& injectable, AnalyticsRestoreDoneSender sender)
        : RestoreStepBase(handler), injectable_(injectable), sender_(std::move(sender)) {}

    // A missing answer fails the flow, but an empty set of products does not: a player who owns
    // nothing still ends in Success. The result of RecordRestoredSubscriptions is ignored for the
    // same reason, so the service counts the restore as performed and schedules no further one.
    void Run() override {
        StartRestore([this](const RestoredItems& restored) {
            if (!restored) {
                flowHandler_.Fail(SubscriptionBackgroundRestoreError::StoreError);
                return;
            }
            // Records are written before Success is signalled, so whoever listens for success
            // finds them in place.
            RecordRestoredSubscriptions(*restored, injectable_, sender_);
            flowHandler_.Success();
        });
    }

private:
    SubscriptionBackgroundRestoreError Failure() const override {
        return SubscriptionBackgroundRestoreError::StoreError;
    }

    ISubscriptionInjectable& injectable_;
    AnalyticsRestoreDoneSender sender_;
};

// Finds out whether the weekly trial is still offered to this player: when it is not, the player subscribed before.
class MainSubscriptionHistoryFlowStep final : public RestoreStepBase<SubscriptionHistoryFetchStatus> {
public:
    // The one type this step can find. For other types WasPurchasedEarlier depends on marks set
    // elsewhere, such as those the service sets when a purchase succeeds.
    static constexpr SubscriptionType TrialType = SubscriptionType::Weekly;

    MainSubscriptionHistoryFlowStep(IComplexActionFlowHandler<SubscriptionHistoryFetchStatus>& handler,
                                    std::set<SubscriptionType>& container)
        : RestoreStepBase(handler), container_(container) {}

    void Run() override {
        // The restored products are not looked at. The restore only has to succeed before the
        // store is asked about the trial.
        StartRestore([this](const RestoredItems& restored) {
            if (!restored) {
                flowHandler_.Fail(SubscriptionHistoryFetchStatus::StoreError);
                return;
            }
            const auto store = modules::general::Services::StoreManager();
            const auto trial = SubscriptionProductIds::Get(TrialType);
            // With no store, or no weekly product in its list, nothing is inserted and the step
            // still succeeds, so the type counts as not found.
            if (store && trial && !store->IsSubscriptionTrialAvailable(trial)) container_.insert(TrialType);
            flowHandler_.Success();
        });
    }

private:
    SubscriptionHistoryFetchStatus Failure() const override { return SubscriptionHistoryFetchStatus::StoreError; }

    std::set<SubscriptionType>& container_;
};

}  // namespace

AnalyticsRestoreDoneSender::AnalyticsRestoreDoneSender(StatsContext& statsContext, StatsService* statsService,
                                                       ShopService& shopService, AnalyticsService* analyticsService,
                                                       std::string placement)
    : statsContext_(statsContext),
      statsService_(statsService),
      shopService_(shopService),
      analyticsService_(analyticsService),
      placement_(std::move(placement)) {}

// Without an analytics service this does nothing. The price goes into exactly one of two fields
// and the other gets "0": a weekly subscription sends its price as price_sub, "0" as price_iap and
// "weekly" as its type, while a product that is no subscription sends its price as price_iap and
// "none" as its type.
void AnalyticsRestoreDoneSender::Send(const std::string& shopItemId) const {
    if (!analyticsService_) return;
    const std::string productId = ShopItemsRepository::GetProductId(shopItemId);
    const auto type = SubscriptionProductIds::TryGetTypeFromProductId(productId);
    const bool subscription = type && SubscriptionProductIds::IsSubscriptionTyped(*type);
    const std::string price = shopService_.RealPriceStringValue(productId);
    // The race count may be absent or hold no integer yet; the event then carries 0.
    const StatsEntity* races = statsContext_.raceCountEntity();
    analyticsService_->CreateFirebaseEvent(
        "purchase_restore_done",
        {{"match_number", races && races->hasInteger() ? races->integer().value : 0},
         {"minutes_in_game", fmt::format("{}", statsService_ ? statsService_->TotalGameMinutes() : 0.0f)},
         {"placement", placement_},
         {"product_id", productId},
         {"price_iap", subscription ? std::string("0") : price},
         {"price_sub", subscription ? price : std::string("0")},
         {kSubscriptionTypeParameter, std::string(subscription ? LowerTypeName(*type) : "none")}});
}

bool RecordRestoredSubscriptions(const std::set<std::shared_ptr<iap::IStoreItem>>& restored,
                                 ISubscriptionInjectable& injectable, const AnalyticsRestoreDoneSender& sender) {
    // Collecting types in a set first means that two restored products of one type are injected
    // and reported once. Products that the store does not list as subscriptions have no type here
    // and are skipped.
    std::set<SubscriptionType> subscriptionsToInject;
    for (const auto& item : restored) {
        if (const auto type = SubscriptionProductIds::TryGetTypeFromProductId(item->productId())) {
            subscriptionsToInject.insert(*type);
        }
    }
    bool recorded = false;
    for (const SubscriptionType type : subscriptionsToInject) {
        // TryInject refuses a type the store does not show as subscribed, or one whose stored
        // record ends no earlier than the store's date. With a stored expiration of 2000, a
        // restore that also says 2000 is neither recorded nor reported, while one that says 3000
        // is both. Repeated restores therefore send no repeated events.
        if (!injectable.TryInject(type)) continue;
        sender.Send(SubscriptionProductIds::ShopItemId(type));
        recorded = true;
    }
    return recorded;
}

SubscriptionBackgroundRestoreFlow::SubscriptionBackgroundRestoreFlow(
    StatsContext& statsContext, ShopService& shopService, ITimeValidationService& timeValidationService,
    InternetService& internetService, StatsService* statsService, AnalyticsService* analyticsService,
    ISubscriptionInjectable& subscriptionInjectable) {
    using Error = SubscriptionBackgroundRestoreError;
    // The clock comes first because TryInject stamps a new record's start with the server's time.
    steps_.push_back(std::make_unique<TimeValidationSubscriptionBackgroundRestoreFlowStep>(*this, timeValidationService,
                                                                                           Error::NoInternet));
    steps_.push_back(std::make_unique<InternetCheckSubscriptionBackgroundRestoreFlowStep>(*this, internetService,
                                                                                          Error::NoInternet));
    // The products must be known before the restore, since a restored product's type is found by
    // searching the store's list.
    steps_.push_back(std::make_unique<IapLoadSubscriptionBackgroundRestoreFlowStep>(
        *this, shopService.itemsRepository(), Error::NoInternet, Error::StoreError));
    steps_.push_back(std::make_unique<MainSubscriptionBackgroundRestoreFlowStep>(
        *this, subscriptionInjectable,
        AnalyticsRestoreDoneSender(statsContext, statsService, shopService, analyticsService, "automatic")));
}

// The history's three steps, over the types found bought before.
class SubscriptionHistoryFlow final : public CancellableFlow<SubscriptionHistoryFetchStatus> {
public:
    // There is no clock step here, unlike in the background restore, because nothing in this flow
    // reads the time.
    SubscriptionHistoryFlow(InternetService& internetService, ShopService& shopService) {
        using Status = SubscriptionHistoryFetchStatus;
        steps_.push_back(
            std::make_unique<InternetCheckSubscriptionHistoryFlowStep>(*this, internetService, Status::NoInternet));
        steps_.push_back(std::make_unique<IapLoadSubscriptionHistoryFlowStep>(*this, shopService.itemsRepository(),
                                                                              Status::StoreError, Status::StoreError));
        steps_.push_back(std::make_unique<MainSubscriptionHistoryFlowStep>(*this, purchasedTypes));
    }

    // Filled by the last step, which keeps a reference to it, so the flow must stay where it is
    // until that step is done.
    std::set<SubscriptionType> purchasedTypes;
};

SubscriptionHistoryImpl::SubscriptionHistoryImpl(InternetService& internetService, ShopService& shopService)
    : internetService_(internetService), shopService_(shopService) {
    // Room for three waiting callers up front; it is not a limit.
    pendingCallbacks_.reserve(3);
}

// Defined here, where SubscriptionHistoryFlow is a complete type, because the header only declares
// it and the unique_ptr must be able to delete it.
SubscriptionHistoryImpl::~SubscriptionHistoryImpl() = default;

// After a success the answer comes at once, inside this call. Otherwise the callback joins the
// queue, and a call made while a flow runs only waits for that flow's result. A null callback is
// allowed and simply starts the fetch.
void SubscriptionHistoryImpl::Fetch(std::function<void(SubscriptionHistoryFetchStatus)> callback) {
    if (isFetched_) {
        if (callback) callback(SubscriptionHistoryFetchStatus::Success);
        return;
    }
    if (callback) pendingCallbacks_.push_back(std::move(callback));
    if (runningFlow_) return;
    // Scheduled before the flow runs: should the flow end within Run, Finish already has the task
    // to cancel. A timer left behind could end a later fetch with Timeout.
    timeoutTask_ = modules::general::Scheduler::Instance()->CallMethodWithDelay(
        this, modules::general::SchedulerAction(this, &SubscriptionHistoryImpl::Timeout), FetchTimeoutSeconds, false);
    runningFlow_ = std::make_unique<SubscriptionHistoryFlow>(internetService_, shopService_);
    runningFlow_->SetSuccessCallback([this] {
        // The flag and the purchased marks are set before Finish, so a waiting callback can call
        // WasPurchasedEarlier straight away. The set must also be read before Finish, which moves
        // the flow out of runningFlow_.
        isFetched_ = true;
        for (const SubscriptionType type : runningFlow_->purchasedTypes) {
            if (const auto item = SubscriptionProductIds::Get(type)) {
                shopService_.itemsRepository().SetPurchased(item->productId());
            }
        }
        Finish(SubscriptionHistoryFetchStatus::Success);
    });
    // isFetched_ stays false on an error, so the next Fetch starts a new flow.
    runningFlow_->SetErrorCallback([this](SubscriptionHistoryFetchStatus status) { Finish(status); });
    runningFlow_->Run();
}

void SubscriptionHistoryImpl::Finish(SubscriptionHistoryFetchStatus status) {
    if (timeoutTask_) modules::general::Scheduler::Instance()->UnscheduleTask(timeoutTask_);
    timeoutTask_.reset();
    // The queue is emptied and runningFlow_ released before any callback is called. A callback
    // that calls Fetch again after a failure thus starts a fresh flow and waits in a new queue,
    // without disturbing the loop below.
    auto callbacks = std::move(pendingCallbacks_);
    pendingCallbacks_.clear();
    // The flow is let go of after its last step has returned.
    OnMainThread(this, [flow = std::shared_ptr<SubscriptionHistoryFlow>(std::move(runningFlow_))] {});
    for (const auto& callback : callbacks) callback(status);
}

void SubscriptionHistoryImpl::Timeout() {
    // This task has just fired, so it is dropped first and Finish does not try to unschedule it.
    timeoutTask_.reset();
    if (runningFlow_) runningFlow_->Cancel();
    Finish(SubscriptionHistoryFetchStatus::Timeout);
}

// Throws until a fetch has succeeded. The answer is read from the repository's marks rather than
// from the flow's set, so purchases that the service marked count as well. A type with no product
// in the store's list gives false.
bool SubscriptionHistoryImpl::WasPurchasedEarlier(SubscriptionType type) const {
    if (!isFetched_) throw std::logic_error("It's restricted to call on not refreshed history");
    const auto item = SubscriptionProductIds::Get(type);
    return item && shopService_.itemsRepository().IsPurchased(item->productId());
}

}  // namespace game
