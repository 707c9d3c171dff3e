#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "game/economy/subscription/store_flow_steps.h"
#include "game/economy/subscription/subscription_service.h"

namespace modules::general {
class SchedulerTask;
}

namespace game {

class AnalyticsService;
class StatsContext;
class SubscriptionHistoryFlow;

// Why the restore some seconds after start failed; each failure is tried again later.
enum class SubscriptionBackgroundRestoreError : int { NoInternet = 0, Timeout = 1, StoreError = 2 };

enum class SubscriptionHistoryFetchStatus : int { Success = 0, NoInternet = 1, StoreError = 2, Timeout = 3 };

// Reports a restored product to analytics, with where the restore was asked for.
class AnalyticsRestoreDoneSender {
public:
    AnalyticsRestoreDoneSender(StatsContext& statsContext, StatsService* statsService, ShopService& shopService,
                               AnalyticsService* analyticsService, std::string placement);
    void Send(const std::string& shopItemId) const;

private:
    StatsContext& statsContext_;
    StatsService* statsService_;
    ShopService& shopService_;
    AnalyticsService* analyticsService_;
    std::string placement_;
};

// Records in the service each subscription among the products that a restore gave back, and reports each one that
// it recorded; whether it recorded any.
bool RecordRestoredSubscriptions(const std::set<std::shared_ptr<store_flow::iap::IStoreItem>>& restored,
                                 ISubscriptionInjectable& injectable, const AnalyticsRestoreDoneSender& sender);

// Asks the store which subscriptions the player owns and records them: on the server's clock, with a connection
// and the products known, a restore whose restored subscriptions are injected into the service.
class SubscriptionBackgroundRestoreFlow final : public store_flow::CancellableFlow<SubscriptionBackgroundRestoreError> {
public:
    SubscriptionBackgroundRestoreFlow(StatsContext& statsContext, ShopService& shopService,
                                      ITimeValidationService& timeValidationService, InternetService& internetService,
                                      StatsService* statsService, AnalyticsService* analyticsService,
                                      ISubscriptionInjectable& subscriptionInjectable);
};

// The purchase history of this process: fetched once (one flow at a time, any number waiting), ten seconds at most,
// and fetched again after a failure.
class SubscriptionHistoryImpl final : public ISubscriptionHistory, public engine::Trackable {
public:
    static constexpr float FetchTimeoutSeconds = 10.0f;

    SubscriptionHistoryImpl(InternetService& internetService, ShopService& shopService);
    ~SubscriptionHistoryImpl() override;

    bool IsFetched() const override { return isFetched_; }
    void Fetch(std::function<void(SubscriptionHistoryFetchStatus)> callback) override;
    bool WasPurchasedEarlier(modules::general::abstraction::SubscriptionType type) const override;

private:
    void Finish(SubscriptionHistoryFetchStatus status);
    void Timeout();

    InternetService& internetService_;
    ShopService& shopService_;
    std::vector<std::function<void(SubscriptionHistoryFetchStatus)>> pendingCallbacks_;
    std::unique_ptr<SubscriptionHistoryFlow> runningFlow_;
    std::shared_ptr<modules::general::SchedulerTask> timeoutTask_;
    bool isFetched_ = false;
};

}  // namespace game
