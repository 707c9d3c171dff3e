#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/advertising/ads/ad_mediation_sdk.h"
#include "modules/advertising/ads/event_ads_implementor.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::advertising {

using general::services_initialization::IInitializable;
using general::services_initialization::InitializationStatus;

// The ad network's settings asset: the app's key at the mediation service, the ad units of each kind and the banner's
// look. Its values belong to the deployment; the program holds none of them.
struct KvMaxSettings {
    std::string SdkKey;
    std::string AmazonAppId;
    bool IsBannerEnabled = true;
    std::string BannerId;
    std::string AmazonBannerSlotId;
    bool IsInterstitialEnabled = true;
    std::string InterstitialId;
    std::string AmazonInterstitialSlotId;
    bool IsRewardedEnabled = true;
    std::string RewardedId;
    std::string AmazonRewardedSlotId;
    MediationBannerPosition BannerPosition = MediationBannerPosition::BottomCenter;
    std::int32_t PhoneBannerWidth = 320;
    std::int32_t TabletBannerWidth = 728;
    bool EnableAdaptiveBanners = false;
    bool ForceBanners = false;
    bool ShouldStopAutoRefreshOnAdExpand = true;
    bool IsLduModeEnabled = true;
    bool IsNonDefaultAdaptersInUse = false;
    std::vector<std::string> AdaptersOverride;
    std::vector<std::string> ConsentApiClasses;

    // The mediated networks' adapters that the build contains.
    static const std::vector<std::string>& DefaultAdapters();
    // The adapter of the additional network whose limited-data-use mode the consent service sets.
    static constexpr std::string_view AdditionalNetworkAdapter = "PartnerNetworkAdapter";
    const std::vector<std::string>& EnabledAdapters() const;
    static bool IsAdapterEnabled(const std::string& adapterName);

    static void Describe(engine::TypeBuilder<KvMaxSettings>& type);
};

// The ad network's own record of the consent it was given.
class KvMaxManager {
public:
    static bool HasUserConsent();
    static void SetUserConsent(bool isConsentAvailable);
    static void ShowMediationDebugger();

    static void Describe(engine::TypeBuilder<KvMaxManager>& type);
};

// The revenue record of a paid impression, and the application version that goes into it.
class MaxUtils {
public:
    static void Initialize();
    static const std::string& appVersion();
    static std::string GetRevenueInfo(AdModule adModule, const MediationAdInfo& adInfo);
    // A revenue as the record writes it: up to 15 significant digits, small ones in exponent form (1.5E-05).
    static std::string FormatRevenue(double revenue);
};

class MaxAdvertisingServiceImplementor;

// What the three ad kinds of the network share: the ad unit, the load back-off and the timing of answers.
class MaxModule {
public:
    MaxModule(EventAdsImplementor& owner, std::string adUnit);
    virtual ~MaxModule() = default;

    std::int32_t ResponseDelay() const;
    std::int32_t ShowDelay() const;
    std::int32_t retryAttempt() const { return retryAttempt_; }
    const std::string& adUnit() const { return adUnit_; }

protected:
    void MarkRequested();
    void OnLoaded(const MediationAdInfo& info);
    void OnLoadFailed(const MediationError& error);
    virtual void Load() = 0;
    void HandleAmazonLoading(const std::function<void()>& resultCallback) { resultCallback(); }
    void Subscribe(MediationAdEvents& events, AdModule kind);
    virtual void OnRevenuePaid(const MediationAdInfo& info, AdModule kind);

    EventAdsImplementor& owner_;
    std::string adUnit_;
    std::int32_t retryAttempt_ = 0;
    // Whether a loaded ad waits to be shown.
    bool available_ = false;
    general::DateTime requestDate_;
    general::DateTime responseDate_;
    std::vector<engine::Connection> connections_;
};

class MaxBannerModuleImplementor final : public BannerModuleImplementor, public MaxModule {
public:
    MaxBannerModuleImplementor(IAdvertisingService& service, const KvMaxSettings& settings);
    bool isBannerAvailable() const override { return available_; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;
    void LoadBanner() { Load(); }
    std::int32_t BannerWidth() const;
    // Kept for a banner layout that asks; the mediation service sizes the banner itself.
    std::int32_t BannerHeight() const;
    const std::string& AmazonSlotId() const { return settings_.AmazonBannerSlotId; }

protected:
    void Load() override;

private:
    const KvMaxSettings& settings_;
};

class MaxInterstitialModuleImplementor final : public InterstitialModuleImplementor, public MaxModule {
public:
    MaxInterstitialModuleImplementor(IAdvertisingService& service, const KvMaxSettings& settings);
    bool isInterstitialAvailable() const override { return available_; }
    void ShowInterstitial(const std::string& placementName) override;
    void LoadInterstitial() { Load(); }
    const std::string& AmazonSlotId() const { return amazonSlotId_; }

protected:
    void Load() override;
    void OnRevenuePaid(const MediationAdInfo& info, AdModule kind) override;

private:
    std::string amazonSlotId_;
};

class MaxRewardedAdModuleImplementor final : public RewardedVideoModuleImplementor, public MaxModule {
public:
    MaxRewardedAdModuleImplementor(IAdvertisingService& service, const KvMaxSettings& settings);
    bool isVideoAvailable() const override { return available_; }
    void ShowVideo(const std::string& placementName) override;
    void LoadRewardedAd() { Load(); }
    bool isWatched() const { return isWatched_; }
    const std::string& AmazonSlotId() const { return amazonSlotId_; }

protected:
    void Load() override;
    void OnRevenuePaid(const MediationAdInfo& info, AdModule kind) override;

private:
    std::string amazonSlotId_;
    bool isWatched_ = false;
};

// The ad network that the game uses: banner, interstitial and rewarded video over the device's mediation service,
// each bound to one ad unit of the settings asset. It loads every kind once initialised, the next ad after each show,
// and retries failed loads with a growing pause. The consent service starts the mediation service itself.
class MaxAdvertisingServiceImplementor final : public IAdvertisingService {
public:
    // Over the settings asset of the content, when there is one.
    MaxAdvertisingServiceImplementor();
    // Over the given settings; none stands for a missing asset.
    explicit MaxAdvertisingServiceImplementor(const KvMaxSettings* settings);
    ~MaxAdvertisingServiceImplementor() override;

    bool isSupportedByCurrentPlatform() const override { return true; }
    std::string serviceName() const override { return "max"; }
    std::vector<std::shared_ptr<abstraction::IEventAds>> supportedAdsModules() const override {
        return supportedAdsModules_;
    }
    engine::Signal<IInitializable&, InitializationStatus>& onServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool isAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;

    static void Describe(engine::TypeBuilder<MaxAdvertisingServiceImplementor>& type);

private:
    const KvMaxSettings* settings_;
    std::vector<std::shared_ptr<abstraction::IEventAds>> supportedAdsModules_;
    std::shared_ptr<MaxBannerModuleImplementor> banner_;
    std::shared_ptr<MaxInterstitialModuleImplementor> interstitial_;
    std::shared_ptr<MaxRewardedAdModuleImplementor> rewarded_;
    engine::Signal<IInitializable&, InitializationStatus> onServiceInitialized_;
};

}  // namespace modules::advertising
