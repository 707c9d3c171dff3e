/*
 * Carries one interstitial from the ask to its closing. Show checks the guards, raises the loading
 * view and hands over to the advertising manager, whose signals drive the rest: a failed show
 * takes the loading view down, a successful one mutes the sound and marks the advert as
 * presenting, and the hide undoes both and starts the quiet window. The signals name the module
 * they concern, so each handler first drops those that are not about interstitials.
 */
#include "game/economy/ads/ads_interstitial.h"

#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/utilities/sound_muter.h"
#include "game/economy/ads/ads_service.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/ioc/services.h"

namespace game {

using modules::general::abstraction::AdActionResultType;
using modules::general::abstraction::AdModule;

AdsInterstitial::AdsInterstitial(Contexts& contexts, AdsService& adsService, AnalyticsService& analyticsService,
                                 PrefsService& prefsService, SoundMuter& muter)
    : contexts_(contexts),
      adsService_(adsService),
      analyticsService_(analyticsService),
      prefsService_(prefsService),
      muter_(muter) {
    const auto manager = modules::general::Services::AdvertisingManager();
    // Without a manager nothing is connected, and Show gets no further than its request event.
    if (!manager) return;
    connections_.push_back(manager->onAdShow().Connect([this](AdModule m, AdActionResultType r) { OnAdShow(m, r); }));
    connections_.push_back(manager->onAdClick().Connect([this](AdModule m) { OnAdClick(m); }));
    connections_.push_back(manager->onAdHide().Connect([this](AdModule m, AdActionResultType r) { OnAdHide(m, r); }));
}

AdsInterstitial::~AdsInterstitial() = default;

void AdsInterstitial::Show(const std::string& placement) {
    if (adsService_.GetSaveTimeNoShowInterstitial() > 0 || isPresenting_) return;
    // Sent before availability is checked, so requests can outnumber shows; asks stopped by the
    // guards above are not counted.
    analyticsService_.CreateFirebaseEvent("interstitial_request", {{"placement", placement}});
    const auto manager = modules::general::Services::AdvertisingManager();
    if (!manager || !manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, placement, nullptr)) return;
    // The manager's signals carry no placement, so it is kept here for the show and click events.
    analyticPlacement_ = placement;
    // Raised before the manager is asked, so that a failure reported during the call still finds a
    // loading view to take down.
    contexts_.ui->isLoading(true);
    manager->TryShowAdByModule(AdModule::Interstitial, placement, nullptr);
}

std::int32_t AdsInterstitial::IncreaseInterstitialWatchCount() {
    return IncrementSavedCount(prefsService_, InterstitialWatchCountKey, "Ads");
}

// The handlers hold a bare pointer to this object, so their connections must not outlast it.
void AdsInterstitial::OnDestroy() { connections_.clear(); }

void AdsInterstitial::OnAdShow(AdModule module, AdActionResultType result) {
    if (module != AdModule::Interstitial) return;
    // A failed show counts nothing, mutes nothing and opens no quiet window, so the next ask may
    // try again at once.
    if (result != AdActionResultType::Success) {
        EndLoading();
        return;
    }
    muter_.Mute();
    // Counted before reporting, so the user property includes this advert: with 4 stored, it
    // reports 5.
    const std::int32_t count = IncreaseInterstitialWatchCount();
    analyticsService_.CreateFirebaseEvent("interstitial_show", {{"placement", analyticPlacement_}});
    analyticsService_.CreateFirebaseUserProperty("interstitial_watch_count", std::to_string(count));
    analyticsService_.CreateAppsflyerEvent("interstitial_show", "");
    analyticsService_.CreateAppsflyerEvent("af_show", "");
    // The loading view stays, holding touches, until the advert closes.
    isPresenting_ = true;
}

void AdsInterstitial::OnAdHide(AdModule module, AdActionResultType) {
    if (module != AdModule::Interstitial) return;
    muter_.UnMute();
    EndLoading();
    // The window opens before the flag drops, so one guard of Show takes over from the other.
    adsService_.SaveTimeNoShowInterstitial();
    isPresenting_ = false;
}

void AdsInterstitial::OnAdClick(AdModule module) {
    if (module != AdModule::Interstitial) return;
    analyticsService_.CreateFirebaseEvent("interstitial_click", {{"placement", analyticPlacement_}});
}

void AdsInterstitial::EndLoading() {
    // The entity is marked for destruction rather than removed on the spot; with no loading view
    // there is nothing to do.
    if (UiEntity* loading = contexts_.ui->loadingEntity()) loading->isDestroyed(true);
}

}  // namespace game
