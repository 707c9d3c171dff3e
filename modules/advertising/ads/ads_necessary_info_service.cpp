/*
 * Answers the ad rules' questions about the player from the store and statistics managers, and
 * turns those managers' notices into its own signals. The two private lookups keep a manager and
 * connect to its events when they first find it, so those signals stay silent until some read has
 * made the lookup. The privacy notice is hooked up by asking for its signal instead.
 */
#include "modules/advertising/ads/ads_necessary_info_service.h"

#include "modules/framework/abstraction/module_events.h"
#include "modules/framework/ioc/services.h"

namespace modules::advertising {

AdsNecessaryInfoServiceImplementation::AdsNecessaryInfoServiceImplementation(std::string noAdsIdentifier)
    : noAdsIdentifier_(std::move(noAdsIdentifier)) {}

AdsNecessaryInfoServiceImplementation::~AdsNecessaryInfoServiceImplementation() {
    // The handler captures this object, so the subscription must not outlive it.
    if (privacyDeleted_) general::ioc::EventDispatcher::Unsubscribe(*privacyDeleted_);
}

abstraction::in_app_purchase::IStoreManager* AdsNecessaryInfoServiceImplementation::StoreManager() const {
    if (storeManager_) return storeManager_.get();
    // A null result is not remembered as an answer: later calls look again until the store exists.
    // Once it is found, the early return above keeps the handlers from being connected twice.
    storeManager_ = general::Services::StoreManager();
    if (!storeManager_) return nullptr;
    restored_ =
        storeManager_->restorePurchasesComplete().Connect([this](const auto&) { onPurchasesListUpdate_.Emit(); });
    // This handler gives nothing for the purchase; it only tells the ad rules that the list changed.
    purchased_ = storeManager_->purchaseComplete().Connect([this](const auto&) {
        onPurchasesListUpdate_.Emit();
        return false;
    });
    return storeManager_.get();
}

general::IStatisticsManager* AdsNecessaryInfoServiceImplementation::StatisticsManager() const {
    if (statisticsManager_) return statisticsManager_.get();
    statisticsManager_ = general::Services::StatisticsManager();
    if (!statisticsManager_) return nullptr;
    // The level is read afresh, not taken from the notice.
    levelChanged_ = statisticsManager_->OnCurrentLevelChanged(
        [this](std::int32_t) { onPlayerLevelUpdate_.Emit(currentPlayerLevel()); });
    return statisticsManager_.get();
}

bool AdsNecessaryInfoServiceImplementation::isSubscriptionActive() const {
    const auto* store = StoreManager();
    // Without a store the player counts as having no subscription.
    return store && store->hasAnyActiveSubscription();
}

bool AdsNecessaryInfoServiceImplementation::isNoAdsActive() const {
    auto* store = StoreManager();
    return store && store->IsStoreItemPurchased(noAdsIdentifier_);
}

std::int32_t AdsNecessaryInfoServiceImplementation::currentPlayerLevel() const {
    const auto* statistics = StatisticsManager();
    return statistics ? statistics->CurrentLevelNumber() : -1;
}

engine::Signal<>& AdsNecessaryInfoServiceImplementation::onPersonalDataDeletingDetect() {
    // Subscribes at most once. With no privacy manager yet, the signal is still returned and a
    // later call tries again.
    if (!privacyDeleted_ && general::Services::PrivacyManager()) {
        privacyDeleted_ = general::ioc::EventDispatcher::Subscribe<abstraction::PrivacyPersonalDataDeletingDetected>(
            [this](const abstraction::PrivacyPersonalDataDeletingDetected&) { onPersonalDataDeletingDetect_.Emit(); });
    }
    return onPersonalDataDeletingDetect_;
}

}  // namespace modules::advertising
