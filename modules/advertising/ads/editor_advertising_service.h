#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/advertising/ads/editor_ad_settings.h"
#include "modules/advertising/ads/event_ads_implementor.h"

namespace engine {
class Input;
}

namespace modules::advertising {

using general::services_initialization::IInitializable;
using general::services_initialization::InitializationStatus;

// A countdown that calls back once when it runs out.
class SimpleTimer {
public:
    SimpleTimer() = default;
    SimpleTimer(float duration, std::function<void()> callback) { ResetTimer(duration, std::move(callback)); }

    float RemainingTime() const { return remainingTime_; }
    void SetRemainingTime(float value) { remainingTime_ = value; }
    // A duration of about zero calls back at once.
    void ResetTimer(float duration, std::function<void()> callback);
    void CustomUpdate(float delay);

private:
    float remainingTime_ = 0;
    std::function<void()> completeCallback_;
};

// How the device is held, which decides where the screen's notch is.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Where the test banner sits: its size for the device's density, its anchor at the screen's edge and its shift off it.
class BannerView {
public:
    struct Placement {
        engine::Vec2 size;
        engine::Vec2 anchor;
        engine::Vec2 shift;
    };

    void Show(const CustomBannerSettings& bannerSettings, const std::string& placementName,
              ScreenOrientation orientation);
    void Hide() { showing_ = false; }
    bool IsShowing() const { return showing_; }
    const Placement& placement() const { return placement_; }
    const std::string& viewText() const { return viewText_; }

    static Placement GetBannerSettings(const CustomBannerSettings& bannerSettings, ScreenOrientation orientation);
    static std::int32_t GetBannerSizeMultiplier(std::int32_t currentDeviceDPI);
    static engine::Vec2 GetNotchAreaSizeShift(const CustomBannerSettings& bannerSettings,
                                              ScreenOrientation orientation);

private:
    Placement placement_{};
    std::string viewText_;
    bool showing_ = false;
};

using ShowCallback = std::function<void(AdActionResultType, std::int32_t, const std::string&, const std::string&)>;

// The overlay that stands in for an ad in test mode: a full-screen placeholder with a countdown, the placement and a
// close button, or a banner at the edge. The close button or a hot key ends it with a result. One ad shows at a time.
class AdvertisingEditorCanvas {
public:
    // The overlay of the process, made on first use and again after Destroy.
    static AdvertisingEditorCanvas& Prefab();
    static void Destroy();
    // Where the hot keys are read; the application or the test sets it.
    static void UseInput(const engine::Input* input);
    static engine::Signal<AdModule, AdActionResultType>& OnEditorAdHide();

    void ShowBanner(const std::string& placementName, const CustomBannerSettings& bannerSettings,
                    ShowCallback showCallback);
    void ShowInterstitial(const std::string& placementName, const VideoSettings& videoSettings,
                          const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void ShowRewardedVideo(const std::string& placementName, const VideoSettings& videoSettings,
                           const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void HideAdView(AdModule module, AdActionResultType resultStatus);
    bool IsAdModuleShowing(AdModule module) const;
    void ChangeCloseButtonActivity(bool isActive) { closeButtonActive_ = isActive; }
    void CloseButton_OnClick();
    void CheckHotkeys();
    // One frame: the timers, the countdown text and the hot keys.
    void Update(float deltaTime, float unscaledDeltaTime);

    bool isCloseButtonActive() const { return closeButtonActive_; }
    const std::string& fullScreenAdText() const { return fullScreenAdText_; }
    const std::string& timerText() const { return timerText_; }
    const std::string& placementText() const { return placementText_; }
    const BannerView& bannerView() const { return bannerView_; }
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

private:
    void ShowFullScreen(AdModule module, const std::string& placementName, const VideoSettings& videoSettings,
                        const AdModuleSettings& moduleSettings, ShowCallback showCallback, bool closeButtonAtOnce);
    static void NextUpdate(std::function<void()> action);

    AdModule currentModule_ = AdModule::None;
    std::map<AdModule, std::vector<AdCloseStatusHotKey>> moduleHotKeys_;
    SimpleTimer timer_;
    SimpleTimer interstitialCloseButtonTimer_;
    bool shouldTimersUseUnscaledDeltaTime_ = false;
    bool fullScreenAdViewActive_ = false;
    bool closeButtonActive_ = false;
    std::string fullScreenAdText_;
    std::string timerText_;
    std::string placementText_;
    BannerView bannerView_;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

class EditorAdvertisingServiceImplementor;

// What the three test ads share: they answer a load after a delay and listen for the overlay's close.
class EditorFakeModule {
public:
    EditorFakeModule(EventAdsImplementor& owner, const AdvertisingEditorSettings& settings,
                     const AdModuleSettings& record);
    virtual ~EditorFakeModule();
    void Initialize() { DelayedAdRespondCall(record_.FirstLoadDelay()); }
    void DelayedAdRespondCall(std::int32_t delay);

protected:
    ShowCallback ShowAnswer();

    EventAdsImplementor& owner_;
    const AdvertisingEditorSettings& settings_;
    const AdModuleSettings& record_;

private:
    engine::Connection hide_;
};

// A fake ad of one kind: available from a successful load answer until it is shown.
template <class Module>
class EditorFakeAd : public Module, public EditorFakeModule {
public:
    EditorFakeAd(IAdvertisingService& service, const AdvertisingEditorSettings& settings,
                 const AdModuleSettings& record)
        : Module(service), EditorFakeModule(*this, settings, record) {}

    void InvokeOnAdRespond(std::int32_t delay, AdActionResultType result, const std::string& error,
                           const std::string& adId, const std::string&) override {
        if (result == AdActionResultType::Success) available_ = true;
        EventAdsImplementor::InvokeOnAdRespond(delay, result, error, adId, "");
    }
    void InvokeOnAdShow(AdActionResultType result, std::int32_t delay, const std::string& error,
                        const std::string& adId) override {
        if (result == AdActionResultType::Success) available_ = false;
        EventAdsImplementor::InvokeOnAdShow(result, delay, error, adId);
    }

protected:
    bool available_ = false;
};

class AdvertisingEditorBannerModuleImplementor final : public EditorFakeAd<BannerModuleImplementor> {
public:
    AdvertisingEditorBannerModuleImplementor(IAdvertisingService& service, const AdvertisingEditorSettings& settings);
    bool isBannerAvailable() const override { return available_; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;
};

class AdvertisingEditorInterstitialModuleImplementor final : public EditorFakeAd<InterstitialModuleImplementor> {
public:
    AdvertisingEditorInterstitialModuleImplementor(IAdvertisingService& service,
                                                   const AdvertisingEditorSettings& settings);
    bool isInterstitialAvailable() const override { return available_; }
    void ShowInterstitial(const std::string& placementName) override;
};

class AdvertisingEditorRewardedVideoModuleImplementor final : public EditorFakeAd<RewardedVideoModuleImplementor> {
public:
    AdvertisingEditorRewardedVideoModuleImplementor(IAdvertisingService& service,
                                                    const AdvertisingEditorSettings& settings);
    bool isVideoAvailable() const override { return available_; }
    void ShowVideo(const std::string& placementName) override;
};

// The test-mode ad service ("editor"): fake banner, interstitial and rewarded video that load after a delay and show
// on the overlay. It serves only where a test selects test mode; elsewhere the ad manager drops it.
class EditorAdvertisingServiceImplementor final : public IAdvertisingService {
public:
    explicit EditorAdvertisingServiceImplementor(const AdvertisingEditorSettings& settings);

    // Whether the test-mode ad service serves; off unless a test turns it on.
    static void UseTestMode(bool enabled);

    bool isSupportedByCurrentPlatform() const override;
    std::string serviceName() const override { return "editor"; }
    std::vector<std::shared_ptr<abstraction::IEventAds>> supportedAdsModules() const override {
        return supportedAdsModules_;
    }
    engine::Signal<IInitializable&, InitializationStatus>& onServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool isAsyncInitializationEnabled() const override { return true; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;

    static void Describe(engine::TypeBuilder<EditorAdvertisingServiceImplementor>& type);

private:
    const AdvertisingEditorSettings& advertisingEditorSettings_;
    std::vector<std::shared_ptr<abstraction::IEventAds>> supportedAdsModules_;
    std::vector<EditorFakeModule*> fakes_;
    engine::Signal<IInitializable&, InitializationStatus> onServiceInitialized_;
};

}  // namespace modules::advertising
