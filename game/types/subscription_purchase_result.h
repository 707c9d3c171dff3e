#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/types/subscription_purchase_error.h"

namespace game {

class ISubscription;

// What a subscription purchase ended in: success and the subscription bought, or the error and the text for the
// player.
struct SubscriptionPurchaseResult {
    bool isSuccess = false;
    SubscriptionPurchaseError errorType = SubscriptionPurchaseError::None;
    std::optional<std::string> errorMessage;
    std::shared_ptr<const ISubscription> subscription;
};

}  // namespace game
