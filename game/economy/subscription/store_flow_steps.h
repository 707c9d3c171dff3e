#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "game/core/internet/internet_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/utilities/complex_action_flow.h"
#include "game/core/utilities/scheduler_extension.h"
#include "game/economy/shop/shop_items_repository.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"

// The steps that the store's conversations share: the subscription's background restore and purchase history, and
// the shop's restore. Each is a step of a flow that can be called off while it waits, and then lets go of what it
// listens to.
namespace game::store_flow {

namespace iap = modules::general::abstraction::in_app_purchase;

template <class TError>
class CancellableFlowStep : public ComplexActionFlowStep<TError> {
public:
    using ComplexActionFlowStep<TError>::ComplexActionFlowStep;
    virtual void Cancel() = 0;
};

// A flow of such steps: calling it off calls off every step, whichever is running.
template <class TError>
class CancellableFlow : public ComplexActionFlow<TError> {
public:
    void Cancel() {
        for (const auto& step : this->steps_) static_cast<CancellableFlowStep<TError>&>(*step).Cancel();
    }
};

// Hands a store's answer, which may come on any thread, to the main thread's next scheduler pass.
template <class Owner>
void OnMainThread(Owner* owner, std::function<void()> work) {
    SchedulerExtension::CallMethodWithDelayLocked(*modules::general::Scheduler::Instance(), owner,
                                                  modules::general::SchedulerAction(std::move(work)), 0.0f, false);
}

template <class TError>
class StepBase : public CancellableFlowStep<TError>, public engine::Trackable {
public:
    using CancellableFlowStep<TError>::CancellableFlowStep;
};

// Succeeds once the server's clock is known, fetching it when needed.
template <class TError>
class TimeValidationStep final : public StepBase<TError> {
public:
    TimeValidationStep(IComplexActionFlowHandler<TError>& handler, ITimeValidationService& time, TError failure)
        : StepBase<TError>(handler), time_(time), failure_(failure) {}

    void Run() override {
        if (time_.IsServerTimestampFetched()) {
            this->flowHandler_.Success();
            return;
        }
        refreshed_ = time_.OnServerTimestampRefreshed().Connect([this](ITimeValidationService&, std::int64_t) {
            Cancel();
            this->flowHandler_.Success();
        });
        failed_ = time_.OnServerTimestampRefreshFailed().Connect([this](ITimeValidationService&) {
            Cancel();
            this->flowHandler_.Fail(failure_);
        });
        time_.StartTimeValidation();
    }
    void Cancel() override {
        refreshed_.Disconnect();
        failed_.Disconnect();
    }

private:
    ITimeValidationService& time_;
    TError failure_;
    engine::Connection refreshed_;
    engine::Connection failed_;
};

template <class TError>
class InternetCheckStep final : public StepBase<TError> {
public:
    InternetCheckStep(IComplexActionFlowHandler<TError>& handler, InternetService& internet, TError failure)
        : StepBase<TError>(handler), internet_(internet), failure_(failure) {}

    void Run() override {
        if (internet_.IsInternetAvailable()) {
            this->flowHandler_.Success();
        } else {
            this->flowHandler_.Fail(failure_);
        }
    }
    void Cancel() override {}

private:
    InternetService& internet_;
    TError failure_;
};

// Succeeds once the store's products are known; a late answer after a cancel is ignored.
template <class TError>
class IapLoadStep final : public StepBase<TError> {
public:
    IapLoadStep(IComplexActionFlowHandler<TError>& handler, ShopItemsRepository& items, TError noInternet,
                TError otherFailure)
        : StepBase<TError>(handler), items_(items), noInternet_(noInternet), otherFailure_(otherFailure) {}

    void Run() override {
        items_.RequestProducts([this, alive = engine::Owner(*this)](ShopItemsRequestStatus status) {
            if (!alive.alive() || cancelled_) return;
            if (status == ShopItemsRequestStatus::Success) {
                this->flowHandler_.Success();
            } else {
                this->flowHandler_.Fail(status == ShopItemsRequestStatus::NoInternet ? noInternet_ : otherFailure_);
            }
        });
    }
    void Cancel() override { cancelled_ = true; }

private:
    ShopItemsRepository& items_;
    TError noInternet_;
    TError otherFailure_;
    bool cancelled_ = false;
};

// The products that a restore gave back; none when the store did not restore.
using RestoredItems = std::optional<std::set<std::shared_ptr<iap::IStoreItem>>>;

// Asks the store to restore and hears its end; a restore that the store refuses to start ends the same way. The store
// does one purchase or restore at a time, though, and refuses another meanwhile: a restore asked while it is busy
// (with the purchase history's own restore, which starts as the products come in, just when a restore pressed early
// does) asks again in the next frame, and so waits for the store instead of failing.
template <class TError>
class RestoreStepBase : public StepBase<TError> {
public:
    using StepBase<TError>::StepBase;

    void Cancel() override {
        restoreComplete_.Disconnect();
        if (retry_) modules::general::Scheduler::Instance()->UnscheduleTask(retry_);
        retry_.reset();
    }

protected:
    // `onRestored` runs once, on the main thread.
    void StartRestore(std::function<void(const RestoredItems&)> onRestored) {
        onRestored_ = std::move(onRestored);
        AskStore();
    }
    virtual TError Failure() const = 0;

private:
    void AskStore() {
        retry_.reset();
        const auto store = modules::general::Services::StoreManager();
        if (!store) {
            this->flowHandler_.Fail(Failure());
            return;
        }
        restoreComplete_ = store->restorePurchasesComplete().Connect(
            [this](const std::shared_ptr<iap::IRestorePurchasesResult>& result) {
                End(result->isSucceeded() ? RestoredItems(result->storeItems()) : std::nullopt);
            });
        store->RestorePurchases(
            [this, alive = engine::Owner(*this)](const std::shared_ptr<iap::IRestorePurchasesResult>& result) {
                if (!alive.alive() || result->resultCode() != iap::RestorePurchasesResultCode::InvalidState) return;
                const auto refusing = modules::general::Services::StoreManager();
                if (!refusing || !refusing->isInitialized()) {
                    End(std::nullopt);
                    return;
                }
                restoreComplete_.Disconnect();
                retry_ = modules::general::Scheduler::Instance()->CallMethodFromEngineThread(
                    this, modules::general::SchedulerAction(std::function<void()>([this] { AskStore(); })));
            });
    }

    void End(RestoredItems restored) {
        if (!restoreComplete_.connected()) return;
        Cancel();
        OnMainThread(this, [this, restored = std::move(restored)] { onRestored_(restored); });
    }

    std::function<void(const RestoredItems&)> onRestored_;
    engine::Connection restoreComplete_;
    std::shared_ptr<modules::general::SchedulerTask> retry_;
};

}  // namespace game::store_flow
