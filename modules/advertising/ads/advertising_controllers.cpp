/*
 * Shows interstitials, rewarded videos, banners and cross-promo ads through the first ready
 * network that has one, and passes the networks' events on to analytics, the log and the
 * controllers' own signals. Initialize comes first: it sets the tracker and lets networks join the
 * list once they report success. A show call then stores the callback and the showing flag before
 * handing over to the network, and the outcome returns through the event handlers. Banner callers
 * are answered by the show event, the others by the hide event or a failed show.
 */
#include "modules/advertising/ads/advertising_controllers.h"

#include <stdexcept>

#include "modules/advertising/ads/ad_placements.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::advertising {

using general::CustomDebug;
using general::CustomPlayerPrefs;
using Status = general::services_initialization::InitializationStatus;

namespace {

// Clicks, shows and load responses of the network with this name are left out of analytics, though
// they are still logged and emitted. Its requests, expiries and impressions are sent like those of
// other networks.
constexpr const char* kCrossPromoServiceName = "crosspromo";

std::string ResultName(AdActionResultType result) {
    switch (result) {
        case AdActionResultType::Error: return "Error";
        case AdActionResultType::Success: return "Success";
        case AdActionResultType::Skip: return "Skip";
        case AdActionResultType::NoInternet: return "NoInternet";
        case AdActionResultType::NotAvailable: return "NotAvailable";
    }
    // Reached for a value outside the named results, which is written as its number: 9 gives "9".
    return std::to_string(static_cast<int>(result));
}

std::string Head(const IAdvertisingService& service, const char* what, AdModule kind) {
    return "On " + service.serviceName() + " " + what + ": AdType = " + AdModuleName(kind) + "; ";
}

}  // namespace

// Takes from each network the first module that casts to T and skips networks that have none. The
// ad event handlers are connected at once, but a network can be chosen for a show only after it
// has reported success.
template <class T>
void AdvertisingController<T>::Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& advertisingServices,
                                          AdAnalyticsTracker& adAnalyticsTracker) {
    analyticsTracker_ = &adAnalyticsTracker;
    for (const auto& service : advertisingServices) {
        std::shared_ptr<T> element;
        for (const auto& module : service->supportedAdsModules()) {
            if ((element = std::dynamic_pointer_cast<T>(module))) break;
        }
        if (!element) continue;
        // A connection of its own, so that the handler can let go of it once the network has come up.
        auto readiness = std::make_shared<engine::Connection>();
        // Weak, since the network keeps this handler: it must not keep the network alive.
        *readiness = service->onServiceInitialized().Connect(
            [this, network = std::weak_ptr<IAdvertisingService>(service), ad = std::weak_ptr<T>(element),
             weak = std::weak_ptr<engine::Connection>(readiness)](general::services_initialization::IInitializable&,
                                                                  Status status) {
                // Any other status leaves the connection in place, so a network that fails first
                // and succeeds later still joins the list.
                if (status != Status::Success) return;
                const auto service = network.lock();
                const auto element = ad.lock();
                // Ends the connection at the first success, so a repeated notice cannot list the
                // same network twice.
                if (const auto own = weak.lock()) own->Disconnect();
                if (service && element) OnServiceInitialized(service, element, status);
            });
        // Holds the strong reference. The handler has only a weak one and could not otherwise find
        // its own connection to end it.
        readiness_.push_back(std::move(readiness));
        SubscribeOnServiceEvents(*element);
    }
}

template <class T>
void AdvertisingController<T>::OnServiceInitialized(const std::shared_ptr<IAdvertisingService>& service,
                                                    const std::shared_ptr<T>& element, Status) {
    // Appending may move the entries, so a pointer to an Info is good only until the next network
    // comes up. Anything kept longer must be an index or a copy of the shared pointers. The ad id
    // stays empty until a successful load.
    advertisingServiceInfos_.push_back(Info{service, element, {}});
}

// The handlers read the placement when an event arrives, not when the ad was requested, so clicks,
// requests and shows are reported under the placement set at that moment.
template <class T>
void AdvertisingController<T>::SubscribeOnServiceEvents(T& element) {
    connections_.push_back(
        element.onAdClick().Connect([this](IAdvertisingService& s, AdModule kind, const std::string& adId) {
            if (s.serviceName() != kCrossPromoServiceName)
                analyticsTracker_->SendAdClick(s, kind, adId, advertisingPlacement_);
            CustomDebug::Log(Head(s, "AdClick", kind) + "AdId = " + adId + ";");
            OnAdClick.Emit(kind, adId, advertisingPlacement_);
        }));
    connections_.push_back(
        element.onAdShow().Connect([this](IAdvertisingService& s, AdModule kind, AdActionResultType result,
                                          std::int32_t delay, const std::string& error, const std::string& adId) {
            AdvertisingServiceOnAdShow(s, kind, result, delay, error, adId);
        }));
    connections_.push_back(
        element.onAdHide().Connect([this](IAdvertisingService& s, AdModule kind, AdActionResultType result,
                                          const std::string& error, const std::string& adId) {
            // Cleared before the caller is answered, so a callback that shows the next ad is not
            // turned away because of the one that just closed.
            isShowing_ = false;
            CustomDebug::Log(Head(s, "AdHide", kind) + "AdId = " + adId + "; Result = " + ResultName(result) + "; " +
                             "Error: " + error + ";");
            OnAdHide.Emit(kind, result, error, adId);
            Answer(result);
        }));
    connections_.push_back(element.onAdExpire().Connect(
        [this](IAdvertisingService& s, AdModule kind, std::int32_t delay, const std::string& adId) {
            analyticsTracker_->SendAdExpire(s, kind, delay, adId);
            CustomDebug::Log(Head(s, "AdExpire", kind) + "AdId = " + adId + "; Delay = " + std::to_string(delay));
        }));
    connections_.push_back(
        element.onAdRequested().Connect([this](IAdvertisingService& s, AdModule kind, const std::string& adId) {
            analyticsTracker_->SendAdRequested(s, kind, adId);
            CustomDebug::Log(Head(s, "AdRequested", kind) + "AdId = " + adId);
            OnAdRequested.Emit(kind, adId, advertisingPlacement_);
        }));
    connections_.push_back(element.onAdRespond().Connect(
        [this](IAdvertisingService& s, AdModule kind, std::int32_t delay, AdActionResultType result,
               const std::string& error, const std::string& adId, const std::string& networkName) {
            // Only a successful load replaces the ad id; after a failed one the id of the last
            // success stays. The network is matched by address, and one that has not joined the
            // list yet matches nothing, so its id is not recorded.
            if (result == AdActionResultType::Success) {
                for (auto& info : advertisingServiceInfos_) {
                    if (info.advertisingService.get() == &s) {
                        info.unitId = adId;
                        break;
                    }
                }
            }
            if (s.serviceName() != kCrossPromoServiceName) {
                analyticsTracker_->SendAdRespond(s, kind, delay, result, error, adId);
            }
            CustomDebug::Log(Head(s, "AdRespond", kind) + "AdId = " + adId + "; Result = " + ResultName(result) + "; " +
                             "Error: " + error + "; Delay = " + std::to_string(delay));
            OnAdRespond.Emit(kind, delay, result, error, adId, networkName);
        }));
    connections_.push_back(element.onImpressionDataReceive().Connect(
        [this](IAdvertisingService& s, AdModule kind, const std::string& json, const std::string& adId, float revenue) {
            analyticsTracker_->SendImpressionDataReceive(s, kind, json, adId, revenue);
            CustomDebug::Log("On " + s.serviceName() + " ImpressionDataReceive: " + "AdType = " + AdModuleName(kind) +
                             "; AdId = " + adId + ";");
        }));
}

template <class T>
void AdvertisingController<T>::AdvertisingServiceOnAdShow(IAdvertisingService& service, AdModule kind,
                                                          AdActionResultType result, std::int32_t delay,
                                                          const std::string& error, const std::string& adId) {
    if (service.serviceName() != kCrossPromoServiceName) {
        analyticsTracker_->SendAdShow(service, kind, result, delay, error, adId, advertisingPlacement_);
    }
    // A failed show ends the ad here: the flag falls and the caller is answered without waiting
    // for a hide event. After other results the kept callback goes on waiting, unless an override
    // answers it.
    if (result == AdActionResultType::Error) {
        isShowing_ = false;
        Answer(AdActionResultType::Error);
    }
    CustomDebug::Log(Head(service, "AdShow", kind) + "AdId = " + adId + "; Result = " + ResultName(result) + "; " +
                     "Error: " + error + "; Delay = " + std::to_string(delay));
    OnAdShow.Emit(kind, result, delay, error, adId, advertisingPlacement_);
}

template <class T>
void AdvertisingController<T>::Answer(AdActionResultType result) {
    // Forgotten before the call, so that a callback which shows the next ad keeps its own.
    auto callback = std::move(advertisingResultCallback_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
    // a second event could call the same callback again.
    advertisingResultCallback_ = nullptr;
    if (callback) callback(result);
}

// Asks the networks in list order and stops at the first that passes. With three networks of which
// the second has an ad, both the result and `last` are 1. If none has one, the result is empty and
// `last` is 2. With no networks `last` is left untouched.
template <class T>
template <class Predicate>
std::optional<std::size_t> AdvertisingController<T>::FindReady(Predicate hasAd,
                                                               std::optional<std::size_t>* last) const {
    for (std::size_t i = 0; i < advertisingServiceInfos_.size(); ++i) {
        if (last) *last = i;
        if (hasAd(*advertisingServiceInfos_[i].controlledElement)) return i;
    }
    return std::nullopt;
}

// The out pointer is null only when no network is ready. When networks exist but none has an ad it
// still names the last one asked, so a non-null pointer does not mean that an ad was found; the
// return value tells that.
template <class T>
bool FullScreenController<T>::IsAvailable(const Info** availableService) const {
    std::optional<std::size_t> last;
    const auto found = this->FindReady(
        [](const T& element) {
            // The two implementor types name their check differently. The choice is made at
            // compile time, so the call that T does not have is never instantiated.
            if constexpr (std::is_same_v<T, RewardedVideoModuleImplementor>) {
                return element.isVideoAvailable();
            } else {
                return element.isInterstitialAvailable();
            }
        },
        &last);
    if (availableService) *availableService = last ? &this->advertisingServiceInfos_[*last] : nullptr;
    return found.has_value();
}

template <class T>
void FullScreenController<T>::SendAdAvailabilityCheck(const std::string& adShowingPlacement, bool isAdAvailable,
                                                      const Info* serviceInfo, const std::string& errorDescription) {
    // The check is reported against a network, so with none ready there is nothing to send.
    if (!serviceInfo) return;
    this->analyticsTracker_->SendAdAvailabilityCheck(*serviceInfo->advertisingService,
                                                     serviceInfo->controlledElement->adModule(), isAdAvailable,
                                                     adShowingPlacement, errorDescription);
}

// Four outcomes, tested in this order: an ad is already on screen, no network is ready, an ad can
// be shown, or the networks have none. Only the third stores the placement and callback, so a
// refused call leaves those of the ad on screen alone and its own callback is answered at once
// with NotAvailable.
template <class T>
void FullScreenController<T>::Show(const std::string& adShowingPlacement, ResultCallback callback) {
    const Info* serviceInfo = nullptr;
    const bool hasAd = IsAvailable(&serviceInfo);
    std::string error;
    if (this->isShowing_) {
        error = AdAvailabilityErrorType::AdIsShowing;
    } else if (!serviceInfo) {
        // "NoAdServiceAvailable": no network can be named, so no availability check goes out.
        if (callback) callback(AdActionResultType::NotAvailable);
        return;
    } else if (hasAd) {
        this->advertisingPlacement_ = adShowingPlacement;
        this->Keep(std::move(callback));
        // Flag, placement and callback are set before the network is called, so that an event
        // raised inside that call already finds them.
        this->isShowing_ = true;
        SendAdAvailabilityCheck(adShowingPlacement, true, serviceInfo, "");
        // A copy of the shared pointer keeps the implementor alive through the call, even if the
        // list grows meanwhile and `serviceInfo` no longer points to a valid entry.
        const std::shared_ptr<T> element = serviceInfo->controlledElement;
        if constexpr (std::is_same_v<T, RewardedVideoModuleImplementor>) {
            element->ShowVideo(adShowingPlacement);
        } else {
            element->ShowInterstitial(adShowingPlacement);
        }
        return;
    } else {
        // Joins the reason and the text of the last load error: if that text is "timeout", the
        // check carries "NoAdAvailable_timeout". `lastLoadError_` must hold a function, since
        // calling an empty std::function throws.
        error = std::string(AdAvailabilityErrorType::NoAdAvailable) + "_" + lastLoadError_();
    }
    SendAdAvailabilityCheck(adShowingPlacement, false, serviceInfo, error);
    // Counts refusals for a busy screen and for a missing ad. The case without a ready network has
    // returned above and is not counted.
    this->analyticsTracker_->UpdateAdCounterByModule(kind_);
    if (callback) callback(AdActionResultType::NotAvailable);
}

// The callback passed in hears Error before the exception leaves, so a caller gets both. The
// callback kept by Show is not called here.
template <class T>
void FullScreenController<T>::Hide(ResultCallback callback, const std::string& message) {
    this->isShowing_ = false;
    if (callback) callback(AdActionResultType::Error);
    throw std::logic_error(message);
}

InterstitialController::InterstitialController(std::function<std::string()> lastLoadError)
    : FullScreenController(AdModule::Interstitial, std::move(lastLoadError)) {}

void InterstitialController::HideInterstitial(ResultCallback callback) {
    Hide(std::move(callback), "HideInterstitial method for IInterstitial not implemented");
}

RewardedVideoController::RewardedVideoController(std::function<std::string()> lastLoadError)
    : FullScreenController(AdModule::RewardedVideo, std::move(lastLoadError)) {}

void RewardedVideoController::HideRewardedVideo(ResultCallback callback) {
    Hide(std::move(callback), "HideRewardedVideo method for IRewardedVideo not implemented");
}

// Unlike the full-screen check, this reports to analytics for each network it asks, up to the
// first with a banner. With three networks of which the second is ready, two checks go out, false
// and then true, and the third network is not asked. Calling it therefore has an effect beyond the
// answer.
bool BannerController::IsBannerAvailable(const std::string& placementName, const Info** availableService) {
    if (availableService) *availableService = nullptr;
    for (const auto& info : advertisingServiceInfos_) {
        const bool available = info.controlledElement->isBannerAvailable();
        analyticsTracker_->SendAdAvailabilityCheck(*info.advertisingService, AdModule::Banner, available, placementName,
                                                   "");
        if (available) {
            if (availableService) *availableService = &info;
            return true;
        }
    }
    return false;
}

void BannerController::ShowBanner(const std::string& adShowingPlacement, ResultCallback callback) {
    // An empty name keeps the placement set before, which is EMPTY_PLACEMENT at the start.
    if (!adShowingPlacement.empty()) advertisingPlacement_ = adShowingPlacement;
    ShowBanner(std::move(callback));
}

void BannerController::ShowBanner(ResultCallback callback) {
    // One banner at a time: a repeated call succeeds at once, asks no network and leaves the first
    // caller's callback waiting for the show event.
    if (isShowing_) {
        if (callback) callback(AdActionResultType::Success);
        return;
    }
    const Info* info = nullptr;
    if (!advertisingServiceInfos_.empty() && IsBannerAvailable(advertisingPlacement_, &info)) {
        Keep(std::move(callback));
        isShowing_ = true;
        // The pointer's distance from the start of the list is the index, so the second entry
        // gives 1. The index stays right when the list grows and its entries move, because
        // networks are only ever appended.
        activeBannerServiceInfo_ = static_cast<std::size_t>(info - advertisingServiceInfos_.data());
        const auto element = info->controlledElement;
        element->ShowBanner(advertisingPlacement_);
        return;
    }
    if (callback) callback(AdActionResultType::NotAvailable);
}

void BannerController::HideBanner(ResultCallback callback) {
    // Guards the index read below, since dereferencing an empty optional is undefined behaviour.
    if (isShowing_ && !activeBannerServiceInfo_) {
        if (callback) callback(AdActionResultType::Error);
        CustomDebug::Log("No active banner showing");
        return;
    }
    if (isShowing_) {
        // The state is cleared before the network is called, so code run from its hide event
        // already sees no banner. When none is on screen the whole step is skipped and the caller
        // still hears Success.
        isShowing_ = false;
        const auto element = advertisingServiceInfos_[*activeBannerServiceInfo_].controlledElement;
        activeBannerServiceInfo_.reset();
        element->HideBanner();
    }
    if (callback) callback(AdActionResultType::Success);
}

void BannerController::AdvertisingServiceOnAdShow(IAdvertisingService& service, AdModule kind,
                                                  AdActionResultType result, std::int32_t delay,
                                                  const std::string& error, const std::string& adId) {
    AdvertisingController::AdvertisingServiceOnAdShow(service, kind, result, delay, error, adId);
    // Answers on appearance, since a banner may stay up indefinitely. After an Error the base
    // method has already taken the kept callback, so that caller is not answered twice.
    Answer(result);
}

CrossPromoController::CrossPromoController(std::function<std::int64_t()> unixNow)
    : AdvertisingController(AdModule::Interstitial), unixNow_(std::move(unixNow)) {}

std::int32_t CrossPromoController::CountInterstitialShownPerDay() const {
    return CustomPlayerPrefs::GetInt(TimesShownKey, 0);
}
void CrossPromoController::SetCountInterstitialShownPerDay(std::int32_t value) {
    CustomPlayerPrefs::SetInt(TimesShownKey, value);
}
std::int32_t CrossPromoController::FirstInterstitialShownDataInSeconds() const {
    // With nothing stored, -1 makes the first show look long past for any present-day clock, so
    // the daily update starts from a count of zero.
    return CustomPlayerPrefs::GetInt(FirstShownKey, -1);
}
void CrossPromoController::SetFirstInterstitialShownDataInSeconds(std::int32_t value) {
    CustomPlayerPrefs::SetInt(FirstShownKey, value);
}

// The day runs from the first counted show, not from midnight. A difference of exactly 86400
// seconds keeps the count; 86401 clears it. The stored time is not moved here, so further checks
// clear the count again until a new first show is recorded.
void CrossPromoController::UpdateInterstitialDailyData() {
    const auto now = static_cast<std::int32_t>(unixNow_());
    // Widened before subtracting: with the clock at 2147483647 and -1 stored, the difference of
    // 2147483648 would overflow 32 bits.
    if (static_cast<std::int64_t>(now) - FirstInterstitialShownDataInSeconds() > SecondsPerDay) {
        SetCountInterstitialShownPerDay(0);
    }
}

// Brings the stored count up to date before looking, so even a plain query may write to the
// preferences. The placement name plays no part. Here the out pointer is null whenever no ad is
// found, unlike in the full-screen controllers.
bool CrossPromoController::IsInterstitialAvailable(const std::string&, const Info** availableService) {
    UpdateInterstitialDailyData();
    const auto found = FindReady([](const CrossPromoModuleImplementor& e) { return e.isInterstitialAvailable(); });
    if (availableService) *availableService = found ? &advertisingServiceInfos_[*found] : nullptr;
    return found.has_value();
}

void CrossPromoController::ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
    advertisingPlacement_ = adShowingPlacement;
    const Info* info = nullptr;
    // The availability call comes first so that the daily update runs before the count is raised
    // below. It also fills `info`, which is non-null whenever the call returns true.
    if (IsInterstitialAvailable(adShowingPlacement, &info) && !isShowing_ && !advertisingServiceInfos_.empty()) {
        Keep(std::move(callback));
        // Counted before the network is called, because the show event tests for a count of 1.
        // After a day has passed the count goes from 0 to 1 here, and the event then stores the
        // new start time. No limit is compared here; the controller only keeps the number.
        SetCountInterstitialShownPerDay(CountInterstitialShownPerDay() + 1);
        isShowing_ = true;
        const auto element = info->controlledElement;
        element->ShowInterstitial();
        return;
    }
    if (callback) callback(AdActionResultType::NotAvailable);
}

void CrossPromoController::AdvertisingServiceOnAdShow(IAdvertisingService& service, AdModule kind,
                                                      AdActionResultType result, std::int32_t delay,
                                                      const std::string& error, const std::string& adId) {
    AdvertisingController::AdvertisingServiceOnAdShow(service, kind, result, delay, error, adId);
    // Only the first show of a period sets its start. At a count of 2 or more the stored time
    // stays, so later shows do not push the reset back.
    if (CountInterstitialShownPerDay() == 1) {
        SetFirstInterstitialShownDataInSeconds(static_cast<std::int32_t>(unixNow_()));
    }
}

// Reaches the networks that are ready now. The value is not stored, so one that comes up later
// does not receive it from this call.
void CrossPromoController::SetSubscriptionPopupActive(bool isActive) {
    for (const auto& info : advertisingServiceInfos_) info.controlledElement->SetIsSubscriptionPopupActive(isActive);
}

// The template bodies live in this source file, so other files can link only against the kinds
// instantiated here. A new implementor type needs its own line, and a second one below if it is
// full-screen.
template class AdvertisingController<InterstitialModuleImplementor>;
template class AdvertisingController<RewardedVideoModuleImplementor>;
template class AdvertisingController<BannerModuleImplementor>;
template class AdvertisingController<CrossPromoModuleImplementor>;
template class FullScreenController<InterstitialModuleImplementor>;
template class FullScreenController<RewardedVideoModuleImplementor>;

}  // namespace modules::advertising
