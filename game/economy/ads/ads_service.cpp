/*
 * Creates the objects that listen to the advertising module, at once or when the managers have
 * come up, and decides whether and when interstitials may show. The waiting window is a single
 * deadline in seconds since startup, which SaveTimeNoShowInterstitial moves and its getter
 * compares with the clock. A separate counter keeps a saved total of successful shows and reports
 * chosen totals to attribution.
 */
#include "game/economy/ads/ads_service.h"

#include <algorithm>
#include <array>

#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_service.h"
#include "game/core/utilities/sound_muter.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/ads/ads_interstitial.h"
#include "game/economy/ads/ads_rewarded_video.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/subscription.h"
#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/ioc/services.h"

namespace game {

using modules::general::abstraction::AdActionResultType;
using modules::general::abstraction::AdModule;

namespace {

// The interval of the A/B data of the running game; its default without one.
float InterstitialIntervalSeconds() {
    if (const GameController* controller = GameController::InstanceIfExist()) {
        return controller->inGameAbTestData().interstitialIntervalSeconds();
    }
    return InGameAbTestData().interstitialIntervalSeconds();
}

}  // namespace

AdsService::AdsService(Contexts& contexts, AnalyticsService& analyticsService, ITimeService& timeService,
                       ShopService& shopService, PrefsService& prefsService)
    : Service(contexts),
      analyticsService_(analyticsService),
      timeService_(timeService),
      shopService_(shopService),
      prefsService_(prefsService),
      muter_(std::make_unique<SoundMuter>(contexts)) {
    // The counter and the rewarded video connect to the manager in their constructors, so built
    // without one they would hear no events.
    if (modules::general::Services::AdvertisingManager()) {
        CreateAdObjects();
        return;
    }
    // The advertising module comes up with the other managers; the objects that listen to it wait for it.
    if (GameController* controller = GameController::InstanceIfExist()) {
        // Disconnecting first makes this run once. A second run would replace the objects and
        // leave pointers taken from the getters dangling.
        managersInitComplete_ = controller->OnManagersInitComplete().Connect([this] {
            managersInitComplete_.Disconnect();
            CreateAdObjects();
        });
    }
}

AdsService::~AdsService() = default;

// The video and the interstitial share one muter. It is declared before them in the class, so it
// is destroyed after both.
void AdsService::CreateAdObjects() {
    showAnalytics_ = std::make_unique<ShowAnalytics>(analyticsService_, prefsService_);
    rewardedVideo_ = std::make_unique<AdsRewardedVideo>(contexts_, *this, analyticsService_, *muter_);
    interstitial_ = std::make_unique<AdsInterstitial>(contexts_, *this, analyticsService_, prefsService_, *muter_);
}

bool AdsService::IsNoAds() const {
    // A running subscription settles the question without the offers. When the offers data is not
    // there, the player counts as one who sees adverts.
    if (contexts_.subscription->isActiveSubscription()) return true;
    const OffersData* offers = Data::Offers();
    if (!offers) return false;
    const std::string productId = ShopItemsRepository::GetProductId(offers->GetShopOfferItemId(OfferType::NoAds));
    return shopService_.itemsRepository().IsPurchased(productId);
}

void AdsService::SaveTimeNoShowInterstitial() {
    // The cast drops the fraction. With an interval of 30 at 100.7 seconds the deadline is 130;
    // the getter then gives 30, at 129.9 it gives 1, and from 130 on it gives 0 or less.
    timeNoShowInterstitial_ =
        static_cast<std::int64_t>(InterstitialIntervalSeconds() + timeService_.RealtimeSinceStartup());
}

std::int64_t AdsService::GetSaveTimeNoShowInterstitial() const {
    // The deadline starts at 0 and is not saved, so a new run begins with no wait.
    return timeNoShowInterstitial_ - static_cast<std::int64_t>(timeService_.RealtimeSinceStartup());
}

void AdsService::OnDestroy() {
    // Each object may be null here, when the manager never came up.
    if (showAnalytics_) showAnalytics_->OnDestroy();
    if (rewardedVideo_) rewardedVideo_->OnDestroy();
    if (interstitial_) interstitial_->OnDestroy();
}

ShowAnalytics::ShowAnalytics(AnalyticsService& analyticsService, PrefsService& prefsService)
    : analyticsService_(analyticsService), prefsService_(prefsService) {
    if (const auto manager = modules::general::Services::AdvertisingManager()) {
        // The module is ignored, so rewarded videos and interstitials add to the same total; a
        // failed show does not count.
        adShow_ = manager->onAdShow().Connect([this](AdModule, AdActionResultType result) {
            if (result == AdActionResultType::Success) Increment();
        });
    }
}

void ShowAnalytics::Increment() {
    const std::int32_t count = IncrementSavedCount(prefsService_, ShowCountKey, "Ads");
    // The count must hit a listed number exactly: 20 sends show_20, while 21 sends nothing.
    if (std::ranges::find(VideoCountForEvent, count) != VideoCountForEvent.end()) {
        analyticsService_.CreateAppsflyerEvent("show_" + std::to_string(count), "");
    }
}

void ShowAnalytics::OnDestroy() { adShow_.Disconnect(); }

}  // namespace game
