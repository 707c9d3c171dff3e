#include "game/economy/subscription/subscription_purchase_flow.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/base/signal.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/economy/subscription/store_flow_steps.h"
#include "game/economy/subscription/subscription_restore.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/economy/subscription/subscription_storage.h"
#include "game/model/contexts.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;
using modules::general::abstraction::SubscriptionType;
using store_flow::OnMainThread;
using store_flow::RestoredItems;
using store_flow::RestoreStepBase;
using store_flow::StepBase;

namespace {

using Error = SubscriptionPurchaseError;
using PurchaseHandler = IComplexActionFlowHandler<Error>;
using Step = ComplexActionFlowStep<Error>;
using TimeValidationSubscriptionPurchaseFlowStep = store_flow::TimeValidationStep<Error>;
using InternetCheckSubscriptionPurchaseFlowStep = store_flow::InternetCheckStep<Error>;

constexpr const char* kLogSource = "Subscription";

// Writes a step's start and its end to the log, under the subscription's tag, and passes the end on to the flow.
class LoggedStep final : public Step, private PurchaseHandler {
public:
    LoggedStep(PurchaseHandler& flow, std::string name) : Step(flow), name_(std::move(name)) {}

    template <class Logged, class... Args>
    Logged& Wrap(Args&&... args) {
        auto step = std::make_unique<Logged>(static_cast<PurchaseHandler&>(*this), std::forward<Args>(args)...);
        Logged& wrapped = *step;
        step_ = std::move(step);
        return wrapped;
    }

    void Run() override {
        Log("started");
        step_->Run();
    }

private:
    void Success() override {
        Log("succeeded");
        flowHandler_.Success();
    }
    void Fail(Error error) override {
        Log(fmt::format("failed with error {}", static_cast<int>(error)));
        flowHandler_.Fail(error);
    }
    void Log(const std::string& what) const {
        engine::log::Info(kLogSource, fmt::format("[Subscription] {} {}", name_, what));
    }

    std::string name_;
    std::unique_ptr<Step> step_;
};

// A player with a subscription running is sold no second one.
class HasActiveSubscriptionPurchaseFlowStep final : public Step {
public:
    HasActiveSubscriptionPurchaseFlowStep(PurchaseHandler& handler, ISubscriptionService& subscriptions)
        : Step(handler), subscriptions_(subscriptions) {}

    void Run() override {
        if (subscriptions_.GetActive()) {
            flowHandler_.Fail(Error::AlreadyHaveSubscription);
        } else {
            flowHandler_.Success();
        }
    }

private:
    ISubscriptionService& subscriptions_;
};

// Succeeds at once when the store has priced the type's product, and otherwise once the store's products come in.
class IapLoadSubscriptionPurchaseFlowStep final : public Step {
public:
    IapLoadSubscriptionPurchaseFlowStep(PurchaseHandler& handler, ShopItemsRepository& items, SubscriptionType type)
        : Step(handler),
          items_(items),
          type_(type),
          request_(handler, items, Error::IapNotLoaded, Error::IapNotLoaded) {}

    void Run() override {
        std::string price;
        const auto item = SubscriptionProductIds::Get(type_);
        if (item &&
            items_.TryGetProductPrice(item->productId(), price) == ShopItemsRepository::ProductState::Available) {
            flowHandler_.Success();
            return;
        }
        request_.Run();
    }

private:
    ShopItemsRepository& items_;
    SubscriptionType type_;
    store_flow::IapLoadStep<Error> request_;
};

// A subscription that the store already holds for the player, bought on another device or in a game killed before
// it recorded the purchase, is recorded instead of sold again.
class RestoreSubscriptionPurchaseFlowStep final : public RestoreStepBase<Error> {
public:
    RestoreSubscriptionPurchaseFlowStep(PurchaseHandler& handler, ISubscriptionInjectable& injectable,
                                        AnalyticsRestoreDoneSender sender)
        : RestoreStepBase(handler), injectable_(injectable), sender_(std::move(sender)) {}

    void Run() override {
        StartRestore([this](const RestoredItems& restored) {
            if (!restored) {
                flowHandler_.Fail(Error::StoreError);
            } else if (RecordRestoredSubscriptions(*restored, injectable_, sender_)) {
                flowHandler_.Fail(Error::AlreadyHaveSubscription);
            } else {
                flowHandler_.Success();
            }
        });
    }

private:
    Error Failure() const override { return Error::StoreError; }

    ISubscriptionInjectable& injectable_;
    AnalyticsRestoreDoneSender sender_;
};

// Buys the type's product from the store and keeps the store's answer; the end is told on the main thread, wherever
// the store answers. The store tells a purchase's end to every listener, but a purchase that it refuses to start only
// to the one who asked: a store busy with another purchase or a restore is asked again in the next frame, so that
// the purchase waits for it, and one not yet started fails the step.
class IapPerformSubscriptionPurchaseFlowStep final : public StepBase<Error>, public IPurchaseCallbackInfoProvider {
public:
    IapPerformSubscriptionPurchaseFlowStep(PurchaseHandler& handler, SubscriptionType type)
        : StepBase(handler), type_(type) {}

    void Run() override {
        const auto store = modules::general::Services::StoreManager();
        const auto item = SubscriptionProductIds::Get(type_);
        if (!store || !item) {
            flowHandler_.Fail(Error::StoreError);
            return;
        }
        purchaseComplete_ = store->purchaseComplete().Connect(
            [this, productId = item->productId()](const std::shared_ptr<iap::IPurchaseItemResult>& result) {
                // Another product's answer is for its own buyer to take or leave open.
                if (!result->storeItem() || result->storeItem()->productId() != productId) return false;
                info_ = result;
                purchaseComplete_.Disconnect();
                OnMainThread(this, [this, succeeded = result->isSucceeded()] {
                    if (succeeded) {
                        flowHandler_.Success();
                    } else {
                        flowHandler_.Fail(Error::StoreError);
                    }
                });
                return true;
            });
        store->PurchaseItem(
            item,
            [this, alive = engine::Owner(*this)](const std::shared_ptr<iap::IPurchaseItemResult>& result) {
                if (!alive.alive() || result->resultCode() != iap::PurchaseItemResultCode::InvalidState) return false;
                purchaseComplete_.Disconnect();
                const auto refusing = modules::general::Services::StoreManager();
                if (!refusing || !refusing->isInitialized()) {
                    flowHandler_.Fail(Error::StoreError);
                    return false;
                }
                modules::general::Scheduler::Instance()->CallMethodFromEngineThread(
                    this, modules::general::SchedulerAction(std::function<void()>([this] { Run(); })));
                return false;
            },
            "", nullptr);
    }
    void Cancel() override { purchaseComplete_.Disconnect(); }

    std::shared_ptr<iap::IPurchaseItemResult> Info() const override { return info_; }

private:
    SubscriptionType type_;
    std::shared_ptr<iap::IPurchaseItemResult> info_;
    engine::Connection purchaseComplete_;
};

// Where a subscription sold outside the store would be given; a store purchase has nothing left to do.
class NonIapSubscriptionPurchaseFlowStep final : public Step {
public:
    explicit NonIapSubscriptionPurchaseFlowStep(PurchaseHandler& handler) : Step(handler) {}
    void Run() override { flowHandler_.Success(); }
};

template <class Logged, class... Args>
Logged& AddLogged(std::vector<std::unique_ptr<Step>>& steps, PurchaseHandler& flow, const char* name, Args&&... args) {
    auto logged = std::make_unique<LoggedStep>(flow, name);
    Logged& step = logged->Wrap<Logged>(std::forward<Args>(args)...);
    steps.push_back(std::move(logged));
    return step;
}

}  // namespace

SubscriptionPurchaseFlow::SubscriptionPurchaseFlow(SubscriptionType type, Contexts& contexts,
                                                   ISubscriptionService& subscriptionService, ShopService& shopService,
                                                   ITimeValidationService& timeValidationService,
                                                   InternetService& internetService, StatsService* statsService,
                                                   AnalyticsService* analyticsService) {
    engine::log::Info(kLogSource, fmt::format("[Subscription] created purchase flow {} ", SubscriptionTypeName(type)));
    AddLogged<HasActiveSubscriptionPurchaseFlowStep>(steps_, *this, "HasActiveSubscriptionPurchaseFlowStep",
                                                     subscriptionService);
    AddLogged<TimeValidationSubscriptionPurchaseFlowStep>(steps_, *this, "TimeValidationSubscriptionPurchaseFlowStep",
                                                          timeValidationService, Error::NoInternet);
    AddLogged<InternetCheckSubscriptionPurchaseFlowStep>(steps_, *this, "InternetCheckSubscriptionPurchaseFlowStep",
                                                         internetService, Error::NoInternet);
    AddLogged<IapLoadSubscriptionPurchaseFlowStep>(steps_, *this, "IapLoadSubscriptionPurchaseFlowStep",
                                                   shopService.itemsRepository(), type);
    AddLogged<RestoreSubscriptionPurchaseFlowStep>(
        steps_, *this, "RestoreSubscriptionPurchaseFlowStep", subscriptionService,
        AnalyticsRestoreDoneSender(*contexts.stats, statsService, shopService, analyticsService, "automatic"));
    purchaseInfo_ = &AddLogged<IapPerformSubscriptionPurchaseFlowStep>(steps_, *this,
                                                                       "IapPerformSubscriptionPurchaseFlowStep", type);
    steps_.push_back(std::make_unique<NonIapSubscriptionPurchaseFlowStep>(*this));
}

}  // namespace game
