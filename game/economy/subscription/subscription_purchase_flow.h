#pragma once

#include <memory>

#include "game/core/utilities/complex_action_flow.h"
#include "game/types/subscription_purchase_error.h"
#include "modules/framework/abstraction/module_records.h"

namespace modules::general::abstraction::in_app_purchase {
class IPurchaseItemResult;
}

namespace game {

class AnalyticsService;
class Contexts;
class ISubscriptionService;
class ITimeValidationService;
class InternetService;
class ShopService;
class StatsService;

// The store's answer to a purchase, for whoever ran it; none until the store has answered.
class IPurchaseCallbackInfoProvider {
public:
    virtual ~IPurchaseCallbackInfoProvider() = default;
    virtual std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult> Info() const = 0;
};

// Buys a subscription only where buying one makes sense: the player has none running, the server's clock is known,
// there is a connection and the store has priced the product, and a restore first finds that the store holds no
// subscription of the player's already (what it holds is recorded instead, and the purchase refused). Only then does
// the store sell it. Each step is written to the log as it starts and ends, so that a failed purchase can be
// followed; the first failure ends the flow with its error.
class SubscriptionPurchaseFlow final : public ComplexActionFlow<SubscriptionPurchaseError> {
public:
    SubscriptionPurchaseFlow(modules::general::abstraction::SubscriptionType type, Contexts& contexts,
                             ISubscriptionService& subscriptionService, ShopService& shopService,
                             ITimeValidationService& timeValidationService, InternetService& internetService,
                             StatsService* statsService, AnalyticsService* analyticsService);

    // The store's answer to the purchase, once the flow has come that far.
    const IPurchaseCallbackInfoProvider& purchaseInfo() const { return *purchaseInfo_; }

private:
    const IPurchaseCallbackInfoProvider* purchaseInfo_ = nullptr;
};

}  // namespace game
