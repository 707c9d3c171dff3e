/*
 * Plays the part of an ad network with placeholder ads. The service builds one fake per offered
 * kind, and its Initialize makes each fake schedule a first load answer. A show request goes from
 * the fake to the shared overlay, which answers through the scheduler; closing the ad emits a hide
 * signal that the fake of that kind passes on before it schedules the next load. The overlay, the
 * input source and the test mode flag are process-wide, and the overlay's countdown and hot keys
 * advance only when its Update is called.
 */
#include "modules/advertising/ads/editor_advertising_service.h"

#include <cmath>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/types/type_builder.h"
#include "modules/advertising/ads/ad_placements.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::advertising {

using general::CustomDebug;

namespace {

constexpr const char* kAdIdentifier = "adIdentifier";

// Process-wide state. The input pointer and the test mode flag sit beside the overlay, not inside
// it, so they keep their values when the overlay is destroyed.
struct CanvasState {
    std::unique_ptr<AdvertisingEditorCanvas> instance;
    const engine::Input* input = nullptr;
    bool testMode = false;
};

// The function-local static is built on the first call and keeps one address from then on, which
// NextUpdate relies on.
CanvasState& Canvas() {
    static CanvasState state;
    return state;
}

bool ApproximatelyZero(float value) { return std::fabs(value) < 1e-6f; }

// With the default rounding mode ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
std::int32_t RoundHalfToEven(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

// ---- settings ----

std::int32_t CustomBannerSettings::CurrentDeviceDPI() const {
    // A named device's enumerator value is its density, so Iphone5 yields 326. Custom also has a
    // number, 465, but it only marks the choice and is not returned as a density.
    if (currentDeviceDPI != DeviceDPI::Custom && currentDeviceDPI != DeviceDPI::None) {
        return static_cast<std::int32_t>(currentDeviceDPI);
    }
    // Both None and Custom end here: a custom value of 200 yields 200, and 0 counts as not set and
    // yields 463.
    return customDeviceDPI != 0 ? customDeviceDPI : static_cast<std::int32_t>(DeviceDPI::IphoneX);
}

std::vector<AdModule> AdvertisingEditorSettings::SupportedModules() const {
    std::vector<AdModule> modules;
    // The casts give the three pointers one common type, which the braced list needs. The result
    // follows this list, not the order of the bits in the mask.
    for (const AdModuleSettings* record : {static_cast<const AdModuleSettings*>(&customBannerSettings),
                                           static_cast<const AdModuleSettings*>(&interstitialModuleSettings),
                                           static_cast<const AdModuleSettings*>(&rewardedVideoModuleSettings)}) {
        if (supportedModules & static_cast<std::int32_t>(record->ModuleType())) modules.push_back(record->ModuleType());
    }
    return modules;
}

void AdvertisingEditorSettings::Describe(engine::TypeBuilder<AdvertisingEditorSettings>& type) {
    type.Name("Modules.Advertising.AdvertisingEditorSettings").Constructor<>();
    // The mask is the one field described here; the banner, video and per-kind records start from
    // the struct's own initialisers.
    type.Field("supportedModules", &AdvertisingEditorSettings::supportedModules);
}

// ---- timer and banner ----

void SimpleTimer::ResetTimer(float duration, std::function<void()> callback) {
    remainingTime_ = duration;
    completeCallback_ = std::move(callback);
    // A reset to zero with a callback finishes here, and CustomUpdate then ignores the timer, so
    // the callback does not run twice. A reset to zero with a null callback simply stops the
    // countdown.
    if (ApproximatelyZero(duration) && completeCallback_) completeCallback_();
}

void SimpleTimer::CustomUpdate(float delay) {
    // A timer that was never started or has already run out stays idle, which limits a countdown
    // to one callback per reset.
    if (remainingTime_ <= 0) return;
    remainingTime_ -= delay;
    if (remainingTime_ > 0) return;
    // Cuts off the overshoot before the callback runs: with 0.1 left and a step of 0.25 the
    // remainder would otherwise read -0.15.
    remainingTime_ = 0;
    if (completeCallback_) completeCallback_();
}

// A density of 160 gives a factor of 1. The factor is a whole number: 463 / 160 is about 2.89 and
// gives 3, 400 / 160 is 2.5 and gives 2.
std::int32_t BannerView::GetBannerSizeMultiplier(std::int32_t currentDeviceDPI) {
    return RoundHalfToEven(static_cast<double>(currentDeviceDPI) / 160.0);
}

// Pushes the banner inwards only when it touches the edge that holds the notch: the top in
// portrait, the bottom upside down, the right in landscape left and the left in landscape right.
// With a notch of 63, TopRight in landscape left yields {-63, 0}, while the centred Top and Bottom
// get no shift in either landscape.
engine::Vec2 BannerView::GetNotchAreaSizeShift(const CustomBannerSettings& settings, ScreenOrientation orientation) {
    const float n = settings.NotchAreaSize();
    const BannerPosition p = settings.Position();
    const bool top = p == BannerPosition::Top || p == BannerPosition::TopLeft || p == BannerPosition::TopRight;
    const bool bottom =
        p == BannerPosition::Bottom || p == BannerPosition::BottomLeft || p == BannerPosition::BottomRight;
    switch (orientation) {
        case ScreenOrientation::Portrait: return top ? engine::Vec2{0, -n} : engine::Vec2{0, 0};
        case ScreenOrientation::PortraitUpsideDown: return bottom ? engine::Vec2{0, n} : engine::Vec2{0, 0};
        case ScreenOrientation::LandscapeLeft:
            return p == BannerPosition::TopRight || p == BannerPosition::BottomRight ? engine::Vec2{-n, 0}
                                                                                     : engine::Vec2{0, 0};
        case ScreenOrientation::LandscapeRight:
            return p == BannerPosition::TopLeft || p == BannerPosition::BottomLeft ? engine::Vec2{n, 0}
                                                                                   : engine::Vec2{0, 0};
    }
    return {0, 0};
}

// The anchor is a fraction of the screen with {0, 0} at the bottom left, and the shift leads from
// it to the banner's centre, hence the half sizes. With the default settings 320x50 at 463 dpi
// becomes 960x150, anchored at {0.5, 0} and shifted by {0, 75 + 44} = {0, 119}; landscape left
// adds nothing for the notch.
BannerView::Placement BannerView::GetBannerSettings(const CustomBannerSettings& settings,
                                                    ScreenOrientation orientation) {
    engine::Vec2 size{0, 0};
    switch (settings.SizeType()) {
        case BannerSizeType::BannerType_320x50: size = {320, 50}; break;
        case BannerSizeType::BannerType_300x250: size = {300, 250}; break;
        case BannerSizeType::BannerType_728x90: size = {728, 90}; break;
        case BannerSizeType::BannerType_160x600: size = {160, 600}; break;
        case BannerSizeType::BannerType_Custom: size = settings.CustomBannerSize(); break;
    }
    // Scales the custom size as well as the fixed ones. The home button and notch areas are added
    // later unscaled, so they are in the same units as the scaled size.
    size *= static_cast<float>(GetBannerSizeMultiplier(settings.CurrentDeviceDPI()));
    const float w = size.x;
    const float h = size.y;
    const float home = settings.HomeButtonAreaSize();
    Placement placement{size, {0, 0}, {0, 0}};
    switch (settings.Position()) {
        case BannerPosition::Top:
            placement.anchor = {0.5f, 1};
            placement.shift = {0, -h / 2};
            break;
        case BannerPosition::Bottom:
            placement.anchor = {0.5f, 0};
            placement.shift = {0, h / 2 + home};
            break;
        case BannerPosition::TopLeft:
            placement.anchor = {0, 1};
            placement.shift = {w / 2, -h / 2};
            break;
        case BannerPosition::TopRight:
            placement.anchor = {1, 1};
            placement.shift = {-w / 2, -h / 2};
            break;
        case BannerPosition::BottomLeft:
            placement.anchor = {0, 0};
            placement.shift = {w / 2, h / 2 + home};
            break;
        case BannerPosition::BottomRight:
            placement.anchor = {1, 0};
            placement.shift = {-w / 2, h / 2 + home};
            break;
    }
    // The notch shift comes on top of the position's own: a 960x150 banner at TopRight in
    // landscape left goes from {-480, -75} to {-543, -75}.
    placement.shift += GetNotchAreaSizeShift(settings, orientation);
    return placement;
}

void BannerView::Show(const CustomBannerSettings& bannerSettings, const std::string& placementName,
                      ScreenOrientation orientation) {
    // The placement is worked out once per show, so a later change of orientation takes effect
    // with the next show.
    placement_ = GetBannerSettings(bannerSettings, orientation);
    viewText_ = "BANNER: " + placementName;
    showing_ = true;
}

// ---- the overlay ----

AdvertisingEditorCanvas& AdvertisingEditorCanvas::Prefab() {
    auto& state = Canvas();
    if (!state.instance) state.instance = std::make_unique<AdvertisingEditorCanvas>();
    return *state.instance;
}

// Ends the overlay together with its timers, copied hot keys and any ad on it, and leaves
// references obtained from Prefab dangling. Subscribers of OnEditorAdHide stay connected.
void AdvertisingEditorCanvas::Destroy() { Canvas().instance.reset(); }

// The pointer is not owned, so the input must outlive its use here. Null switches the hot keys
// off.
void AdvertisingEditorCanvas::UseInput(const engine::Input* input) { Canvas().input = input; }

engine::Signal<AdModule, AdActionResultType>& AdvertisingEditorCanvas::OnEditorAdHide() {
    // The signal belongs to the process and not to an overlay, so fakes can connect before the
    // first overlay exists.
    static engine::Signal<AdModule, AdActionResultType> signal;
    return signal;
}

void AdvertisingEditorCanvas::NextUpdate(std::function<void()> action) {
    // The target is the static state and not the overlay, so the queued entry refers to an address
    // that outlives Destroy.
    general::Scheduler::Instance()->CallMethodFromEngineThread(&Canvas(), general::SchedulerAction(std::move(action)));
}

void AdvertisingEditorCanvas::ShowBanner(const std::string& placementName, const CustomBannerSettings& bannerSettings,
                                         ShowCallback showCallback) {
    // The close button and the hot keys act on this kind, which makes the ad shown last the one
    // they end.
    currentModule_ = AdModule::Banner;
    // The keys are copied at show time; a later edit of the settings counts from the next show.
    moduleHotKeys_[AdModule::Banner] = bannerSettings.HotKeys();
    bannerView_.Show(bannerSettings, placementName, orientation_);
    NextUpdate(
        [showCallback = std::move(showCallback)] { showCallback(AdActionResultType::Success, 0, "", kAdIdentifier); });
}

void AdvertisingEditorCanvas::ShowFullScreen(AdModule module, const std::string& placementName,
                                             const VideoSettings& videoSettings, const AdModuleSettings& moduleSettings,
                                             ShowCallback showCallback, bool closeButtonAtOnce) {
    currentModule_ = module;
    moduleHotKeys_[module] = moduleSettings.HotKeys();
    // Must come before the button timer is reset: a delay of zero calls back inside ResetTimer and
    // turns the button on, which this line would otherwise undo.
    ChangeCloseButtonActivity(closeButtonAtOnce);
    shouldTimersUseUnscaledDeltaTime_ = videoSettings.ShouldUseUnscaledDeltaTime();
    // There is no callback because running out does not close the ad. The countdown only feeds the
    // timer text and the result chosen in CloseButton_OnClick.
    timer_.ResetTimer(videoSettings.FullScreenAdDuration(), nullptr);
    if (!closeButtonAtOnce) {
        // Capturing this is sound because the timer holding the callback is a member of the same
        // overlay.
        interstitialCloseButtonTimer_.ResetTimer(videoSettings.InterstitialCloseButtonDelay(),
                                                 [this] { ChangeCloseButtonActivity(true); });
    }
    fullScreenAdViewActive_ = true;
    fullScreenAdText_ = AdModuleName(module);
    placementText_ = placementName;
    NextUpdate(
        [showCallback = std::move(showCallback)] { showCallback(AdActionResultType::Success, 0, "", kAdIdentifier); });
}

void AdvertisingEditorCanvas::ShowInterstitial(const std::string& placementName, const VideoSettings& videoSettings,
                                               const AdModuleSettings& moduleSettings, ShowCallback showCallback) {
    // The false keeps the close button hidden until its delay has passed, 5 by default.
    ShowFullScreen(AdModule::Interstitial, placementName, videoSettings, moduleSettings, std::move(showCallback),
                   false);
}

void AdvertisingEditorCanvas::ShowRewardedVideo(const std::string& placementName, const VideoSettings& videoSettings,
                                                const AdModuleSettings& moduleSettings, ShowCallback showCallback) {
    // The true offers the close button from the start, so a rewarded video can be left early with
    // Skip.
    ShowFullScreen(AdModule::RewardedVideo, placementName, videoSettings, moduleSettings, std::move(showCallback),
                   true);
}

// The view changes at once, but the hide signal goes through the scheduler, so subscribers are not
// called from inside this method. An unknown kind is logged and emits nothing.
void AdvertisingEditorCanvas::HideAdView(AdModule module, AdActionResultType resultStatus) {
    if (module == AdModule::Interstitial || module == AdModule::RewardedVideo) {
        fullScreenAdViewActive_ = false;
    } else if (module == AdModule::Banner) {
        bannerView_.Hide();
    } else {
        CustomDebug::LogError("Try to hide advertising with unknown type!");
        return;
    }
    // Captures only values and no overlay, so the action does not depend on the instance that
    // queued it.
    NextUpdate([module, resultStatus] { OnEditorAdHide().Emit(module, resultStatus); });
}

bool AdvertisingEditorCanvas::IsAdModuleShowing(AdModule module) const {
    // One flag serves both full-screen kinds, so both report true while either is up.
    if (module == AdModule::Interstitial || module == AdModule::RewardedVideo) return fullScreenAdViewActive_;
    if (module == AdModule::Banner) return bannerView_.IsShowing();
    CustomDebug::LogError("Unknown ad type " + AdModuleName(module));
    return false;
}

void AdvertisingEditorCanvas::CloseButton_OnClick() {
    // With the default duration of 15, closing after 6 leaves 9 and yields Skip; once the
    // countdown reaches 0 it yields Success. The timer is read before the reset below, which would
    // otherwise turn each close into Success.
    HideAdView(currentModule_, timer_.RemainingTime() <= 0 ? AdActionResultType::Success : AdActionResultType::Skip);
    timer_.ResetTimer(0, nullptr);
}

void AdvertisingEditorCanvas::CheckHotkeys() {
    const auto keys = moduleHotKeys_.find(currentModule_);
    const engine::Input* input = Canvas().input;
    // The order matters: before the first show the current kind is None, which has no keys, so the
    // check stops before IsAdModuleShowing would log an unknown kind.
    if (keys == moduleHotKeys_.end() || !input || !IsAdModuleShowing(currentModule_)) return;
    for (const auto& hotKey : keys->second) {
        if (!input->GetKeyDown(hotKey.hotkey)) continue;
        // The result comes from the key's own setting and ignores the countdown: the default
        // Escape closes with Success even with time left.
        HideAdView(currentModule_, hotKey.closeResultType);
        timer_.ResetTimer(0, nullptr);
        // The first pressed key in list order wins, so one check closes the ad at most once.
        return;
    }
}

void AdvertisingEditorCanvas::Update(float deltaTime, float unscaledDeltaTime) {
    // Both timers take the same step. The unscaled choice lets the countdown follow real time when
    // game time is slowed or stopped.
    const float delta = shouldTimersUseUnscaledDeltaTime_ ? unscaledDeltaTime : deltaTime;
    interstitialCloseButtonTimer_.CustomUpdate(delta);
    timer_.CustomUpdate(delta);
    // Rounding up keeps the text above 0 until the time is really over: 14.2 shows 15 and 0.1
    // shows 1.
    timerText_ = std::to_string(static_cast<std::int32_t>(std::ceil(timer_.RemainingTime())));
    CheckHotkeys();
}

// ---- the fakes ----

EditorFakeModule::EditorFakeModule(EventAdsImplementor& owner, const AdvertisingEditorSettings& settings,
                                   const AdModuleSettings& record)
    : owner_(owner), settings_(settings), record_(record) {
    hide_ = AdvertisingEditorCanvas::OnEditorAdHide().Connect([this](AdModule module, AdActionResultType result) {
        // All fakes listen to the same signal, so each must pass over the kinds that are not its
        // own.
        if (module != owner_.adModule()) return;
        owner_.InvokeOnAdHide(result, "", kAdIdentifier);
        DelayedAdRespondCall(record_.ReloadDelay());
    });
}

EditorFakeModule::~EditorFakeModule() {
    // Pending load answers capture this and must not run after destruction. Teardown without a
    // scheduler has nothing to cancel.
    if (const auto scheduler = general::Scheduler::InstanceIfExist()) scheduler->UnscheduleAllMethodForTarget(this);
}

void EditorFakeModule::DelayedAdRespondCall(std::int32_t delay) {
    // The delay is used twice, as the wait and as the load time reported to the owner. Scheduling
    // under this is what lets the destructor cancel the call.
    general::Scheduler::Instance()->CallMethodWithDelay(this, general::SchedulerAction([this, delay] {
                                                            owner_.InvokeOnAdRespond(delay, AdActionResultType::Success,
                                                                                     "", "", "");
                                                        }),
                                                        static_cast<float>(delay), false);
}

ShowCallback EditorFakeModule::ShowAnswer() {
    return [this](AdActionResultType result, std::int32_t delay, const std::string& error, const std::string& adId) {
        // Calls the owner's override, which marks the ad as no longer available on Success; the
        // next load answer makes it available again.
        owner_.InvokeOnAdShow(result, delay, error, adId);
    };
}

AdvertisingEditorBannerModuleImplementor::AdvertisingEditorBannerModuleImplementor(
    IAdvertisingService& service, const AdvertisingEditorSettings& settings)
    : EditorFakeAd(service, settings, settings.customBannerSettings) {}

void AdvertisingEditorBannerModuleImplementor::ShowBanner(const std::string& placementName) {
    AdvertisingEditorCanvas::Prefab().ShowBanner(placementName, settings_.customBannerSettings, ShowAnswer());
}

void AdvertisingEditorBannerModuleImplementor::HideBanner() {
    // Hiding takes the same path as a close on the overlay, so the banner also reports the hide
    // and then reloads, after 2 by default.
    AdvertisingEditorCanvas::Prefab().HideAdView(AdModule::Banner, AdActionResultType::Success);
}

AdvertisingEditorInterstitialModuleImplementor::AdvertisingEditorInterstitialModuleImplementor(
    IAdvertisingService& service, const AdvertisingEditorSettings& settings)
    : EditorFakeAd(service, settings, settings.interstitialModuleSettings) {}

void AdvertisingEditorInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    AdvertisingEditorCanvas::Prefab().ShowInterstitial(placementName, settings_.videoSettings,
                                                       settings_.interstitialModuleSettings, ShowAnswer());
}

AdvertisingEditorRewardedVideoModuleImplementor::AdvertisingEditorRewardedVideoModuleImplementor(
    IAdvertisingService& service, const AdvertisingEditorSettings& settings)
    : EditorFakeAd(service, settings, settings.rewardedVideoModuleSettings) {}

void AdvertisingEditorRewardedVideoModuleImplementor::ShowVideo(const std::string& placementName) {
    AdvertisingEditorCanvas::Prefab().ShowRewardedVideo(placementName, settings_.videoSettings,
                                                        settings_.rewardedVideoModuleSettings, ShowAnswer());
}

// ---- the service ----

EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(const AdvertisingEditorSettings& settings)
    : advertisingEditorSettings_(settings) {
    // The settings are held by reference in the service and in its fakes, so they must outlive
    // both.
    for (const AdModule module : settings.SupportedModules()) {
        switch (module) {
            case AdModule::RewardedVideo: {
                auto fake = std::make_shared<AdvertisingEditorRewardedVideoModuleImplementor>(*this, settings);
                // The raw pointer must be taken before the move below empties the shared one. It
                // gives Initialize access to the fake's own side, while supportedAdsModules_ keeps
                // the object alive.
                fakes_.push_back(fake.get());
                supportedAdsModules_.push_back(std::move(fake));
                break;
            }
            case AdModule::Banner: {
                auto fake = std::make_shared<AdvertisingEditorBannerModuleImplementor>(*this, settings);
                fakes_.push_back(fake.get());
                supportedAdsModules_.push_back(std::move(fake));
                break;
            }
            case AdModule::Interstitial: {
                auto fake = std::make_shared<AdvertisingEditorInterstitialModuleImplementor>(*this, settings);
                fakes_.push_back(fake.get());
                supportedAdsModules_.push_back(std::move(fake));
                break;
            }
            // SupportedModules draws on the three records and does not yield None; the case
            // completes the switch.
            case AdModule::None:
                throw std::invalid_argument("Module " + AdModuleName(module) +
                                            " not implemented in the test ad service");
        }
    }
}

void EditorAdvertisingServiceImplementor::UseTestMode(bool enabled) { Canvas().testMode = enabled; }

// The flag is read on each call, so a change also affects services that already exist.
bool EditorAdvertisingServiceImplementor::isSupportedByCurrentPlatform() const { return Canvas().testMode; }

void EditorAdvertisingServiceImplementor::Initialize() {
    // Success is announced before the fakes schedule their loads, so subscribers hear of the
    // service before its first load answer.
    onServiceInitialized_.Emit(*this, InitializationStatus::Success);
    for (EditorFakeModule* fake : fakes_) fake->Initialize();
}

void EditorAdvertisingServiceImplementor::Describe(engine::TypeBuilder<EditorAdvertisingServiceImplementor>& type) {
    type.Name("Modules.Advertising.EditorAdvertisingServiceImplementor").Base<IAdvertisingService>();
}

}  // namespace modules::advertising
