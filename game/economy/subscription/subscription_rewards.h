#pragma once

#include <cstdint>
#include <memory>

#include "game/economy/subscription/subscription_service.h"

namespace game {

class MetaContext;
enum class CurrencyType : int;

// Decides whether a subscriber's reward of the day is due: one each day counted from the subscription's first
// record, on the server's clock only.
class SubscriptionRewardFactoryImpl final : public ISubscriptionRewardFactory {
public:
    static constexpr std::int64_t RewardPeriodDurationSeconds = 86400;

    SubscriptionRewardFactoryImpl(Contexts& contexts, ISubscriptionService& subscriptionService,
                                  ITimeValidationService& timeValidationService, SubscriptionStorage& storage);

    std::shared_ptr<ISubscriptionReward> TryCreate() override;
    // The day since the start that the moment falls in: the start itself and any moment before it are day 0.
    static int GetRewardPeriod(std::int64_t startTimestamp, std::int64_t nowTimestamp);

private:
    Contexts& contexts_;
    ISubscriptionService& subscriptionService_;
    ITimeValidationService& timeValidationService_;
    SubscriptionStorage& storage_;
};

// One day's gems, given once while the subscription still runs; the give time is recorded with it.
class SubscriptionRewardImpl final : public ISubscriptionReward {
public:
    SubscriptionRewardImpl(Contexts& contexts, ISubscriptionService& subscriptionService,
                           ITimeValidationService& timeValidationService, CurrencyType currencyType,
                           std::int64_t quantity, SubscriptionStorage& storage);

    std::int64_t Quantity() const override { return quantity_; }
    void Give() override;

private:
    MetaContext& metaContext_;
    ISubscriptionService& subscriptionService_;
    ITimeValidationService& timeValidationService_;
    CurrencyType currencyType_;
    SubscriptionStorage& storage_;
    std::int64_t quantity_;
};

}  // namespace game
