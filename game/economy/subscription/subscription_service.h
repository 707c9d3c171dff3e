#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "game/core/service.h"
#include "game/types/subscription.h"
#include "game/types/subscription_purchase_result.h"
#include "modules/framework/abstraction/module_records.h"

namespace modules::general {
class SchedulerTask;
namespace abstraction::in_app_purchase {
class IPurchaseItemResult;
class IStoreItem;
}  // namespace abstraction::in_app_purchase
}  // namespace modules::general

namespace game {

class AnalyticsService;
class ITimeService;
class ITimeValidationService;
class InternetService;
class PrefsService;
class ShopService;
class StatsService;
class ISubscriptionFactory;
class SubscriptionBackgroundRestoreFlow;
class SubscriptionStorage;
class SubscriptionStorageUnit;
enum class SubscriptionHistoryFetchStatus : int;

// Whether the player bought a subscription before, as the store tells it once a process: the offers drop their
// free-trial wording for a player who did.
class ISubscriptionHistory {
public:
    virtual ~ISubscriptionHistory() = default;
    virtual bool IsFetched() const = 0;
    // The callback, when given, hears once how the fetch went.
    virtual void Fetch(std::function<void(SubscriptionHistoryFetchStatus)> callback) = 0;
    // Only after a successful fetch; a logic error before.
    virtual bool WasPurchasedEarlier(modules::general::abstraction::SubscriptionType type) const = 0;
};

// Makes the subscriber's reward of the day when one is due.
class ISubscriptionRewardFactory {
public:
    virtual ~ISubscriptionRewardFactory() = default;
    virtual std::shared_ptr<ISubscriptionReward> TryCreate() = 0;
};

// Records a subscription that the store reports the player owns.
class ISubscriptionInjectable {
public:
    virtual ~ISubscriptionInjectable() = default;
    virtual bool TryInject(modules::general::abstraction::SubscriptionType type) = 0;
};

// The player's subscriptions as the rest of the game sees them.
class ISubscriptionService : public ISubscriptionInjectable {
public:
    using PurchaseCallback = std::function<void(const SubscriptionPurchaseResult&)>;

    virtual engine::Signal<ISubscriptionService&, std::shared_ptr<const ISubscription>>&
    OnActiveSubscriptionChanged() = 0;
    virtual ISubscriptionRewardFactory& RewardFactory() = 0;
    virtual ISubscriptionHistory& History() = 0;
    // The subscription that runs now, the unlimited one first; none without.
    virtual std::shared_ptr<const ISubscription> GetActive() = 0;
    // One purchase at a time; the callback, when given, hears how it ended.
    virtual void Purchase(modules::general::abstraction::SubscriptionType type, PurchaseCallback callback) = 0;
};

// A failed purchase with the player's words for its error.
SubscriptionPurchaseResult CreateWithError(SubscriptionPurchaseError error);

// The store's products of the subscriptions: the weekly, monthly and yearly ones and the unlimited one, which is
// sold once and is no subscription to the store.
class SubscriptionProductIds {
public:
    static constexpr const char* NoSubscriptionId = "nosubscription";

    static std::shared_ptr<modules::general::abstraction::in_app_purchase::IStoreItem> Get(
        modules::general::abstraction::SubscriptionType type);
    // The shop item id that buys the type.
    static const char* ShopItemId(modules::general::abstraction::SubscriptionType type);
    // Whether the type's product is one of the weekly, monthly and yearly subscriptions.
    static bool IsSubscriptionTyped(modules::general::abstraction::SubscriptionType type);
    static std::optional<modules::general::abstraction::SubscriptionType> TryGetTypeFromProductId(
        const std::string& productId);
};

// Keeps the player's subscriptions: the records of what was bought or restored, which of them runs (decided on the
// server's clock, so that a moved device clock neither ends nor renews one), buying one, and a restore from the
// store some seconds after start, tried again until it succeeds or the player buys.
class SubscriptionServiceImpl final : public Service, public ISubscriptionService, public engine::Trackable {
public:
    static constexpr float InitialRestoreCooldown = 15.0f;

    SubscriptionServiceImpl(Contexts& contexts, PrefsService& prefsService, ShopService& shopService,
                            ITimeService& timeService, ITimeValidationService& timeValidationService,
                            InternetService& internetService, StatsService* statsService,
                            AnalyticsService* analyticsService);
    ~SubscriptionServiceImpl() override;

    engine::Signal<ISubscriptionService&, std::shared_ptr<const ISubscription>>& OnActiveSubscriptionChanged()
        override {
        return onActiveSubscriptionChanged_;
    }
    ISubscriptionRewardFactory& RewardFactory() override { return *rewardFactory_; }
    ISubscriptionHistory& History() override { return *history_; }
    std::shared_ptr<const ISubscription> GetActive() override;
    void Purchase(modules::general::abstraction::SubscriptionType type, PurchaseCallback callback) override;
    bool TryInject(modules::general::abstraction::SubscriptionType type) override;

    SubscriptionStorage& storage() { return *storage_; }
    bool wasInitialRestorePerformed() const { return wasInitialRestorePerformed_; }

private:
    // Decides a record by its type's factory; whether the answer is final.
    bool TryCreate(const SubscriptionStorageUnit& unit, std::shared_ptr<const ISubscription>& subscription);
    // Asks the store for the purchase; its answer comes to OnPurchaseAnswered on the main thread.
    void AskStoreToBuy(modules::general::abstraction::SubscriptionType type, PurchaseCallback callback);
    // Main thread: the store's answer to a purchase, recorded and told to the buyer.
    void OnPurchaseAnswered(
        modules::general::abstraction::SubscriptionType type, const PurchaseCallback& callback,
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& result);
    void ScheduleInitialRestore();
    void RunInitialRestore();
    void CancelInitialRestore();
    std::int64_t StoreExpiration(modules::general::abstraction::SubscriptionType type) const;

    PrefsService& prefsService_;
    ShopService& shopService_;
    ITimeValidationService& timeValidationService_;
    InternetService& internetService_;
    StatsService* statsService_;
    AnalyticsService* analyticsService_;
    std::unique_ptr<SubscriptionStorage> storage_;
    std::map<modules::general::abstraction::SubscriptionType, std::unique_ptr<ISubscriptionFactory>>
        subscriptionFactories_;
    std::vector<modules::general::abstraction::SubscriptionType> runningPurchases_;
    std::unique_ptr<SubscriptionBackgroundRestoreFlow> initialRestoreFlow_;
    std::shared_ptr<modules::general::SchedulerTask> initialRestoreTask_;
    bool wasInitialRestorePerformed_ = false;
    engine::Signal<ISubscriptionService&, std::shared_ptr<const ISubscription>> onActiveSubscriptionChanged_;
    std::unique_ptr<ISubscriptionRewardFactory> rewardFactory_;
    std::unique_ptr<ISubscriptionHistory> history_;
};

}  // namespace game
