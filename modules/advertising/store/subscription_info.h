#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modules/advertising/store/purchasing.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace modules::store {

namespace iap = general::abstraction::in_app_purchase;

// A subscription item's record from the store as the game reads it: dates and flags, with fixed answers when the
// store has no record, and a flag that the store cannot tell counted as the less favourable answer.
class SubscriptionInfoImplementor final : public iap::ISubscriptionInfo {
public:
    // Throws ArgumentError without an item.
    SubscriptionInfoImplementor(std::optional<SubscriptionRecord> subscriptionInfo,
                                std::shared_ptr<iap::IStoreItem> storeItem);

    std::shared_ptr<iap::IStoreItem> storeItem() const override { return storeItem_.lock(); }
    std::string productId() const override;
    general::DateTime purchaseDate() const override;
    general::DateTime expirationDate() const override;
    bool isSubscribed() const override;
    bool isExpired() const override;
    bool isCancelled() const override;
    bool isFreeTrial() const override;
    bool isAutoRenewing() const override;
    general::TimeSpan remainingTime() const override;

private:
    std::optional<SubscriptionRecord> subscriptionInfo_;
    // The item owns its record; the record only names it back.
    std::weak_ptr<iap::IStoreItem> storeItem_;
};

// Counts the days of subscription that the player has not been rewarded for yet, by the true time, from the date of
// the last reward; a claim moves that date on by the whole days rewarded.
class SubscriptionRewardManager final : public iap::ISubscriptionRewardManager {
public:
    static constexpr std::string_view SubscriptionRewardDateKey = "subscription_reward_date";

    explicit SubscriptionRewardManager(iap::IStoreManager& storeManager) : storeManager_(storeManager) {}

    bool isRewardPopupAvailable() const override;
    std::int32_t subscriptionDaysForReward() const override;
    void ClaimReward() override;

    general::DateTime lastSubscriptionRewardDate() const;
    void SetLastSubscriptionRewardDate(general::DateTime value) const;
    int order() const { return 10; }
    int serviceId() const { return 10; }

private:
    std::shared_ptr<iap::ISubscriptionInfo> RecordCovering(general::DateTime date) const;
    std::shared_ptr<iap::ISubscriptionInfo> LatestRecord() const;
    std::int32_t Units(general::TimeSpan span) const;

    iap::IStoreManager& storeManager_;
};

// Where a subscription purchase may be started from, as its analytics name it.
struct SubscriptionPurchasePlacement {
    static constexpr std::string_view ApplicationStart = "application_first_launch";
    static constexpr std::string_view ApplicationEnteredBackground = "application_entered_background";
    static constexpr std::string_view ApplicationSettings = "application_settings";
    static constexpr std::string_view ApplicationMainMenu = "application_main_menu";
    static constexpr std::string_view ConditionalPurposeAfterLevel = "conditional_purpose_after_level";
    static constexpr std::string_view ConditionalPurposeDaily = "conditional_purpose_daily";
    static constexpr std::string_view Default = "no_placement_specified";
};

}  // namespace modules::store
