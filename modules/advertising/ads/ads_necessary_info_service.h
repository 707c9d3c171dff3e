#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/event_aggregator.h"
#include "modules/framework/runtime/statistics_manager.h"

namespace modules::advertising {

namespace abstraction = general::abstraction;

// What the ad rules need to know of the player, for a game that has only the module's store and statistics: an active
// subscription, the bought no-ads product and the level. Each manager is looked up on first use; its change events
// flow from then on.
class AdsNecessaryInfoServiceImplementation final : public abstraction::IAdvertisingNecessaryInfo {
public:
    explicit AdsNecessaryInfoServiceImplementation(std::string noAdsIdentifier);
    ~AdsNecessaryInfoServiceImplementation() override;

    bool isSubscriptionActive() const override;
    bool isNoAdsActive() const override;
    engine::Signal<>& onPurchasesListUpdate() override { return onPurchasesListUpdate_; }
    bool isPersonalDataDeleted() const override { return false; }
    // Looks up the privacy manager, whose deletion notice then raises this event.
    engine::Signal<>& onPersonalDataDeletingDetect() override;
    // -1 without a statistics manager.
    std::int32_t currentPlayerLevel() const override;
    engine::Signal<std::int32_t>& onPlayerLevelUpdate() override { return onPlayerLevelUpdate_; }

private:
    abstraction::in_app_purchase::IStoreManager* StoreManager() const;
    general::IStatisticsManager* StatisticsManager() const;

    std::string noAdsIdentifier_;
    mutable std::shared_ptr<abstraction::in_app_purchase::IStoreManager> storeManager_;
    mutable std::shared_ptr<general::IStatisticsManager> statisticsManager_;
    mutable std::optional<general::ioc::SubscriptionToken> privacyDeleted_;
    mutable engine::Connection restored_;
    mutable engine::Connection purchased_;
    mutable general::LevelSubscription levelChanged_;
    // Raised from the lookups, which the const reads make.
    mutable engine::Signal<> onPurchasesListUpdate_;
    engine::Signal<> onPersonalDataDeletingDetect_;
    mutable engine::Signal<std::int32_t> onPlayerLevelUpdate_;
};

}  // namespace modules::advertising
