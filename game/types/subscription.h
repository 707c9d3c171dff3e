#pragma once

#include <cstdint>

#include "modules/framework/abstraction/module_records.h"

namespace game {

// A subscription the player holds: its period, and whether the server's clock says it runs (rather than the
// device's, which the player may have moved).
class ISubscription {
public:
    virtual ~ISubscription() = default;
    virtual modules::general::abstraction::SubscriptionType Type() const = 0;
    virtual bool IsVerified() const = 0;
};

// A subscriber's reward of the day: what it gives, and giving it once.
class ISubscriptionReward {
public:
    virtual ~ISubscriptionReward() = default;
    virtual std::int64_t Quantity() const = 0;
    virtual void Give() = 0;
};

}  // namespace game
