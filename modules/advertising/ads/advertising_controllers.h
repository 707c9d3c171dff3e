#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/advertising/ads/ad_analytics_tracker.h"
#include "modules/advertising/ads/event_ads_implementor.h"

namespace modules::advertising {

using ResultCallback = std::function<void(AdActionResultType)>;

// A ready ad network as a controller uses it: its implementor of the controller's kind and the ad id of its last
// successful load.
template <class T>
struct AdvertisingServiceInfo {
    std::shared_ptr<IAdvertisingService> advertisingService;
    std::shared_ptr<T> controlledElement;
    std::string unitId;
};

// Drives one kind of ad over every network that offers it: keeps the networks that have come up, in the order they
// did, shows through the first that has an ad, remembers the placement and the caller's callback of the ad on
// screen, and turns the networks' events into analytics, log lines and its own events.
template <class T>
class AdvertisingController {
public:
    using Info = AdvertisingServiceInfo<T>;
    static constexpr const char* EmptyPlacement = "EMPTY_PLACEMENT";

    explicit AdvertisingController(AdModule kind) : kind_(kind) {}
    virtual ~AdvertisingController() = default;
    AdvertisingController(const AdvertisingController&) = delete;
    AdvertisingController& operator=(const AdvertisingController&) = delete;

    void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& advertisingServices,
                    AdAnalyticsTracker& adAnalyticsTracker);

    bool isShowing() const { return isShowing_; }
    const std::string& advertisingPlacement() const { return advertisingPlacement_; }
    void SetAdvertisingPlacement(std::string placement) { advertisingPlacement_ = std::move(placement); }
    const std::vector<Info>& advertisingServiceInfos() const { return advertisingServiceInfos_; }

    // Kind, delay, result, error, ad id, network name.
    engine::Signal<AdModule, std::int32_t, AdActionResultType, const std::string&, const std::string&,
                   const std::string&>
        OnAdRespond;
    // Kind, ad id, placement.
    engine::Signal<AdModule, const std::string&, const std::string&> OnAdRequested;
    // Kind, result, delay, error, ad id, placement.
    engine::Signal<AdModule, AdActionResultType, std::int32_t, const std::string&, const std::string&,
                   const std::string&>
        OnAdShow;
    // Kind, result, error, ad id.
    engine::Signal<AdModule, AdActionResultType, const std::string&, const std::string&> OnAdHide;
    // Kind, ad id, placement.
    engine::Signal<AdModule, const std::string&, const std::string&> OnAdClick;

protected:
    virtual void AdvertisingServiceOnAdShow(IAdvertisingService& service, AdModule kind, AdActionResultType result,
                                            std::int32_t delay, const std::string& error, const std::string& adId);
    void Answer(AdActionResultType result);
    void Keep(ResultCallback callback) { advertisingResultCallback_ = std::move(callback); }
    // The index of the first ready network whose implementor passes, else none; `last` gets the last one asked.
    template <class Predicate>
    std::optional<std::size_t> FindReady(Predicate hasAd, std::optional<std::size_t>* last = nullptr) const;

    AdAnalyticsTracker* analyticsTracker_ = nullptr;
    std::vector<Info> advertisingServiceInfos_;
    std::string advertisingPlacement_ = EmptyPlacement;
    ResultCallback advertisingResultCallback_;
    bool isShowing_ = false;

private:
    void SubscribeOnServiceEvents(T& element);
    void OnServiceInitialized(const std::shared_ptr<IAdvertisingService>& service, const std::shared_ptr<T>& element,
                              general::services_initialization::InitializationStatus status);

    AdModule kind_;
    std::vector<engine::Connection> connections_;
    std::vector<std::shared_ptr<engine::Connection>> readiness_;
};

// Interstitials and rewarded videos: full-screen ads that answer their caller when they close.
template <class T>
class FullScreenController : public AdvertisingController<T> {
public:
    using Info = AdvertisingServiceInfo<T>;
    FullScreenController(AdModule kind, std::function<std::string()> lastLoadError)
        : AdvertisingController<T>(kind), kind_(kind), lastLoadError_(std::move(lastLoadError)) {}

    // The network chosen, or the last one asked when none has an ad.
    bool IsAvailable(const Info** availableService) const;
    void Show(const std::string& adShowingPlacement, ResultCallback callback);
    // Full-screen ads cannot be taken off the screen: this answers Error and throws.
    [[noreturn]] void Hide(ResultCallback callback, const std::string& message);
    void SendAdAvailabilityCheck(const std::string& adShowingPlacement, bool isAdAvailable, const Info* serviceInfo,
                                 const std::string& errorDescription);

private:
    AdModule kind_;
    std::function<std::string()> lastLoadError_;
};

class InterstitialController final : public FullScreenController<InterstitialModuleImplementor> {
public:
    explicit InterstitialController(std::function<std::string()> lastLoadError);
    bool IsInterstitialAvailable(const Info** availableService = nullptr) const {
        return IsAvailable(availableService);
    }
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    [[noreturn]] void HideInterstitial(ResultCallback callback);
};

class RewardedVideoController final : public FullScreenController<RewardedVideoModuleImplementor> {
public:
    explicit RewardedVideoController(std::function<std::string()> lastLoadError);
    bool IsRewardedVideoAvailable(const Info** availableService = nullptr) const {
        return IsAvailable(availableService);
    }
    void ShowVideo(const std::string& adShowingPlacement, ResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    [[noreturn]] void HideRewardedVideo(ResultCallback callback);
};

// The banner: stays on screen until hidden; its caller hears when it appears.
class BannerController final : public AdvertisingController<BannerModuleImplementor> {
public:
    BannerController() : AdvertisingController(AdModule::Banner) {}
    bool IsBannerAvailable(const std::string& placementName, const Info** availableService = nullptr);
    void ShowBanner(const std::string& adShowingPlacement, ResultCallback callback);
    void ShowBanner(ResultCallback callback);
    void HideBanner(ResultCallback callback);

protected:
    void AdvertisingServiceOnAdShow(IAdvertisingService& service, AdModule kind, AdActionResultType result,
                                    std::int32_t delay, const std::string& error, const std::string& adId) override;

private:
    std::optional<std::size_t> activeBannerServiceInfo_;
};

// The maker's own games, shown in interstitial slots with a daily limit that is stored across runs.
class CrossPromoController final : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    static constexpr const char* TimesShownKey = "interstitialTimesShown";
    static constexpr const char* FirstShownKey = "interstitialFirstShown";
    static constexpr std::int64_t SecondsPerDay = 86400;

    // Reads the clock as Unix seconds.
    explicit CrossPromoController(std::function<std::int64_t()> unixNow);

    bool IsInterstitialAvailable(const std::string& placementName, const Info** availableService = nullptr);
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback);
    void UpdateInterstitialDailyData();
    void SetSubscriptionPopupActive(bool isActive);

    std::int32_t CountInterstitialShownPerDay() const;
    void SetCountInterstitialShownPerDay(std::int32_t value);
    std::int32_t FirstInterstitialShownDataInSeconds() const;
    void SetFirstInterstitialShownDataInSeconds(std::int32_t value);

protected:
    void AdvertisingServiceOnAdShow(IAdvertisingService& service, AdModule kind, AdActionResultType result,
                                    std::int32_t delay, const std::string& error, const std::string& adId) override;

private:
    std::function<std::int64_t()> unixNow_;
};

}  // namespace modules::advertising
