/*
 * Presents a store's subscription record to the game and works out how many rewards a subscriber
 * has earned. The reward date saved in the player preferences is the starting point:
 * subscriptionDaysForReward counts whole units from it to now, or to the end of a lapsed
 * subscription, and ClaimReward moves it forward. Both find the subscription that covers a date by
 * scanning the store manager's items.
 */
#include "modules/advertising/store/subscription_info.h"

#include "modules/advertising/store/store_utilities.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/platform/platform_contracts.h"

namespace modules::store {
namespace {

using general::DateTime;
using general::TimeSpan;

// Stands in for both dates when there is no record.
const DateTime kLatestDate(DateTime::kMaxTicks);

TimeSpan Between(DateTime from, DateTime to) { return TimeSpan(to.ticks() - from.ticks()); }

DateTime Now() {
    // A registered time service wins; otherwise the checker held by StoreUtilities, or the device
    // clock, supplies the time.
    if (const auto checker = general::Services::GetService<platform::IServerTimeChecker>())
        return checker->CheckedDate();
    return StoreUtilities::VerifiedDateTime();
}

bool Covers(const iap::ISubscriptionInfo& record, DateTime date) {
    // Both ends are inclusive. The test for an empty product identifier rules out wrappers without
    // a record, whose dates are only placeholders.
    return !record.productId().empty() && record.purchaseDate() <= date && date <= record.expirationDate();
}

}  // namespace

SubscriptionInfoImplementor::SubscriptionInfoImplementor(std::optional<SubscriptionRecord> subscriptionInfo,
                                                         std::shared_ptr<iap::IStoreItem> storeItem)
    : subscriptionInfo_(std::move(subscriptionInfo)), storeItem_(storeItem) {
    // The initializer list copies storeItem instead of moving it, so the parameter can still be
    // tested here.
    if (!storeItem) throw general::ArgumentError("Value cannot be null. (Parameter 'storeItem')");
}

std::string SubscriptionInfoImplementor::productId() const {
    return subscriptionInfo_ ? subscriptionInfo_->productId : std::string();
}
DateTime SubscriptionInfoImplementor::purchaseDate() const {
    return subscriptionInfo_ ? subscriptionInfo_->purchaseDate : kLatestDate;
}
DateTime SubscriptionInfoImplementor::expirationDate() const {
    return subscriptionInfo_ ? subscriptionInfo_->expireDate : kLatestDate;
}
bool SubscriptionInfoImplementor::isSubscribed() const {
    // Only an explicit True counts, so a missing record or any other flag value means not
    // subscribed.
    return subscriptionInfo_ && subscriptionInfo_->subscribed == SubscriptionFlag::True;
}
bool SubscriptionInfoImplementor::isExpired() const {
    // Leans the opposite way to isSubscribed: anything but an explicit False counts as expired.
    // isCancelled follows the same rule.
    return !subscriptionInfo_ || subscriptionInfo_->expired != SubscriptionFlag::False;
}
bool SubscriptionInfoImplementor::isCancelled() const {
    return !subscriptionInfo_ || subscriptionInfo_->cancelled != SubscriptionFlag::False;
}
bool SubscriptionInfoImplementor::isFreeTrial() const {
    return subscriptionInfo_ && subscriptionInfo_->freeTrial == SubscriptionFlag::True;
}
bool SubscriptionInfoImplementor::isAutoRenewing() const {
    return subscriptionInfo_ && subscriptionInfo_->autoRenewing == SubscriptionFlag::True;
}
TimeSpan SubscriptionInfoImplementor::remainingTime() const {
    return subscriptionInfo_ ? subscriptionInfo_->remainingTime : TimeSpan::max();
}

DateTime SubscriptionRewardManager::lastSubscriptionRewardDate() const {
    // The default DateTime marks that no reward date was ever saved, and subscriptionDaysForReward
    // tests for it.
    return general::CustomPlayerPrefs::GetDateTime(SubscriptionRewardDateKey, DateTime());
}

void SubscriptionRewardManager::SetLastSubscriptionRewardDate(DateTime value) const {
    general::CustomPlayerPrefs::SetDateTime(SubscriptionRewardDateKey, value);
}

std::shared_ptr<iap::ISubscriptionInfo> SubscriptionRewardManager::RecordCovering(DateTime date) const {
    for (const auto& item : storeManager_.storeItems()) {
        if (!item->isSubscription()) continue;
        // The first match in catalogue list order wins; items without a record are passed over.
        if (auto record = item->subscriptionInfo(); record && Covers(*record, date)) return record;
    }
    return nullptr;
}

std::shared_ptr<iap::ISubscriptionInfo> SubscriptionRewardManager::LatestRecord() const {
    std::shared_ptr<iap::ISubscriptionInfo> latest;
    for (const auto& item : storeManager_.storeItems()) {
        if (!item->isSubscription()) continue;
        auto record = item->subscriptionInfo();
        if (!record || record->productId().empty()) continue;
        // The comparison is strict, so of two records bought at the same moment the earlier one in
        // the list is kept.
        if (!latest || record->purchaseDate() > latest->purchaseDate()) latest = record;
    }
    return latest;
}

// Division drops the unfinished unit. In the sandbox 7 minutes give 7 / 2 = 3 units; elsewhere 47
// hours give 1 day.
std::int32_t SubscriptionRewardManager::Units(TimeSpan span) const {
    if (storeManager_.isSandboxEnvironment()) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
        return static_cast<std::int32_t>(minutes / 2);
    }
    return static_cast<std::int32_t>(span.count() / DateTime::kTicksPerDay);
}

std::int32_t SubscriptionRewardManager::subscriptionDaysForReward() const {
    const DateTime last = lastSubscriptionRewardDate();
    DateTime now = Now();
    if (last != DateTime()) {
        const auto first = RecordCovering(last);
        // A lapsed subscription is counted up to its end, so the record that covers "now" is the latest one.
        if (!storeManager_.hasAnyActiveSubscription()) {
            if (const auto latest = LatestRecord()) now = latest->expirationDate();
        }
        const auto current = RecordCovering(now);
        // Both ends of the span must fall inside a subscription, otherwise nothing is counted.
        if (!first || !current) return 0;
        // After a change of product the gap between the two is left out. With the last reward on
        // day 1, the first subscription ending on day 5, the second bought on day 8 and now day
        // 10, the span is 4 + 2 = 6 days, not 9.
        const TimeSpan span = first->productId() == current->productId()
                                  ? Between(last, now)
                                  : Between(last, first->expirationDate()) + Between(current->purchaseDate(), now);
        return Units(span);
    }
    const auto latest = LatestRecord();
    // Without any record nothing is saved, so a later first subscription still takes this path.
    if (!latest) return 0;
    // Saves a starting point although the method is const, so later calls count from it through
    // the branch above.
    SetLastSubscriptionRewardDate(latest->purchaseDate());
    return Units(Between(latest->purchaseDate(), now)) + 1;
}

bool SubscriptionRewardManager::isRewardPopupAvailable() const {
    // The count runs first in every case, including its possible save of the date. The second test
    // hides the popup for a lapsed subscription, whose days can still be counted.
    return subscriptionDaysForReward() >= 1 && storeManager_.hasAnyActiveSubscription();
}

void SubscriptionRewardManager::ClaimReward() {
    const DateTime now = Now();
    const DateTime last = lastSubscriptionRewardDate();
    const auto current = RecordCovering(now);
    const TimeSpan span = Between(last, now);
    if (!current) {
        // With no subscription covering the present, the date jumps to now and the time before it
        // is not counted again.
        SetLastSubscriptionRewardDate(now);
        return;
    }
    // Advances by whole units only, so the remainder counts towards the next reward. After 2 days
    // and 5 hours the date moves 2 days; in the sandbox 7 minutes are 3 units, which move it 6
    // minutes and leave 1. Starting the product with 2LL keeps it in 64 bits.
    const std::int64_t rewarded = storeManager_.isSandboxEnvironment()
                                      ? 2LL * Units(span) * 60 * DateTime::kTicksPerSecond
                                      : (span.count() / DateTime::kTicksPerDay) * DateTime::kTicksPerDay;
    SetLastSubscriptionRewardDate(last.AddTicks(rewarded));
}

}  // namespace modules::store
