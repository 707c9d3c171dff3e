/*
 * Works out whether a running subscription has a daily reward due, and pays it. TryCreate compares
 * the day of the last payment with the current day, both counted from the record's start, and
 * builds a reward when the current day is later. Give pays the currency and moves the record's
 * last give time, which is what makes the next TryCreate return null until another day begins.
 * Both need an active subscription confirmed on the server's clock.
 */
#include "game/economy/subscription/subscription_rewards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/time/time_validation_service.h"
#include "game/data/data.h"
#include "game/data/other/subscription_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/subscription/subscription_storage.h"
#include "game/model/contexts.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_type.h"

namespace game {

namespace {

// The record of the subscription that runs now and is decided on the server's clock; none otherwise.
std::shared_ptr<SubscriptionStorageUnit> VerifiedActiveRecord(ISubscriptionService& service,
                                                              SubscriptionStorage& storage) {
    const auto active = service.GetActive();
    // An unverified subscription was judged on the device's clock, so it earns nothing yet.
    if (!active || !active->IsVerified()) return nullptr;
    return storage.GetUnitByType(active->Type());
}

}  // namespace

SubscriptionRewardFactoryImpl::SubscriptionRewardFactoryImpl(Contexts& contexts,
                                                             ISubscriptionService& subscriptionService,
                                                             ITimeValidationService& timeValidationService,
                                                             SubscriptionStorage& storage)
    : contexts_(contexts),
      subscriptionService_(subscriptionService),
      timeValidationService_(timeValidationService),
      storage_(storage) {}

// Days are rounded up. From a start of 1000, the moment 1000 is day 0, 1001 to 87400 is day 1, and
// 87401 begins day 2.
int SubscriptionRewardFactoryImpl::GetRewardPeriod(std::int64_t startTimestamp, std::int64_t nowTimestamp) {
    const std::int64_t elapsed =
        std::clamp<std::int64_t>(nowTimestamp - startTimestamp, 0, std::numeric_limits<std::int64_t>::max());
    // In single precision, as the periods were always counted.
    const float days = static_cast<float>(elapsed) / static_cast<float>(RewardPeriodDurationSeconds);
    return static_cast<int>(std::ceil(days));
}

std::shared_ptr<ISubscriptionReward> SubscriptionRewardFactoryImpl::TryCreate() {
    const auto record = VerifiedActiveRecord(subscriptionService_, storage_);
    if (!record) return nullptr;
    const int current = GetRewardPeriod(record->startTimestamp, timeValidationService_.ServerTimestamp());
    // A last give time before the start, such as 0, counts as day 0, so the first reward is due
    // one second after the start.
    const int last = GetRewardPeriod(record->startTimestamp, record->latestRewardGiveTimestamp);
    // Missed days do not add up: a last day of 1 and a current day of 4 still give one reward.
    if (last >= current) return nullptr;
    const SubscriptionData* data = Data::Subscription();
    // Without subscription data a reward is still created, with a quantity of 0.
    return std::make_shared<SubscriptionRewardImpl>(contexts_, subscriptionService_, timeValidationService_,
                                                    CurrencyType::Gem, data ? data->gemsPerDay : 0, storage_);
}

// The meta context is dereferenced here, so it must exist by the time a reward is created; the
// factory itself only keeps the contexts.
SubscriptionRewardImpl::SubscriptionRewardImpl(Contexts& contexts, ISubscriptionService& subscriptionService,
                                               ITimeValidationService& timeValidationService, CurrencyType currencyType,
                                               std::int64_t quantity, SubscriptionStorage& storage)
    : metaContext_(*contexts.meta),
      subscriptionService_(subscriptionService),
      timeValidationService_(timeValidationService),
      currencyType_(currencyType),
      storage_(storage),
      quantity_(quantity) {}

void SubscriptionRewardImpl::Give() {
    // Looked up again because the subscription may have ended since TryCreate; nothing is then
    // paid or recorded. Whether a day's reward is due is decided in TryCreate alone.
    const auto record = VerifiedActiveRecord(subscriptionService_, storage_);
    if (!record) return;
    EarnCurrency(metaContext_, currencyType_, CurrencyEarnActivityType::None, quantity_);
    record->latestRewardGiveTimestamp = timeValidationService_.ServerTimestamp();
    storage_.CreateOrUpdate(record);
}

}  // namespace game
