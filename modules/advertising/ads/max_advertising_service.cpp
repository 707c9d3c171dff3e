/*
 * Connects the game's ad events to the installed mediation SDK. The service builds one module for
 * each ad kind that is enabled and has an ad unit, and Initialize starts their first loads. SDK
 * callbacks then drive each module: a loaded ad becomes available, a failed load is retried after
 * a growing pause, and a hidden or undisplayable full-screen ad is followed by the next load.
 * Modules report through the EventAdsImplementor they are built on. The SDK must be installed
 * before the service is constructed, because the modules subscribe to it in their constructors.
 */
#include "modules/advertising/ads/max_advertising_service.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "engine/types/type_builder.h"
#include "modules/advertising/ads/ad_placements.h"
#include "modules/framework/json/json.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/device_clock.h"

namespace modules::advertising {

using general::CustomDebug;

namespace {

// Holds the one SDK of the process. The static sits inside the function, so it is built on first
// use and is ready even for a caller that runs while other static objects are being set up.
std::shared_ptr<IAdMediationSdk>& Installed() {
    static std::shared_ptr<IAdMediationSdk> sdk;
    return sdk;
}

// State of the whole process, shared by KvMaxManager and MaxUtils. Consent counts as refused until
// it is set, and the version is empty until MaxUtils::Initialize has run.
struct ConsentRecord {
    std::mutex lock;
    bool hasUserConsent = false;
    std::string appVersion;
};

ConsentRecord& Record() {
    static ConsentRecord record;
    return record;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A tick is a ten-thousandth of a millisecond, hence the division by 1e4. With the default
// rounding mode 15,000 ticks (1.5 ms) give 2, and 25,000 ticks (2.5 ms) also give 2.
std::int32_t MillisecondsSince(general::DateTime since) {
    const double ms = static_cast<double>(platform::DeviceClock::UtcNow().ticks() - since.ticks()) / 1e4;
    return static_cast<std::int32_t>(std::nearbyint(ms));  // halves to even
}

}  // namespace

// Replaces the SDK in use; a null pointer removes it, after which isInstalled() is false and
// Current() throws. Modules that already exist stay subscribed to the events of the SDK they were
// built with, while their later calls go to the new one.
void AdMediationSdk::Install(std::shared_ptr<IAdMediationSdk> sdk) { Installed() = std::move(sdk); }

// The caller gets a plain reference and no share in the ownership, so it should be fetched anew
// for each use and not kept across an Install.
IAdMediationSdk& AdMediationSdk::Current() {
    if (!Installed()) throw std::logic_error("No ad mediation service is installed");
    return *Installed();
}

bool AdMediationSdk::isInstalled() { return Installed() != nullptr; }

// ---- settings ----

const std::vector<std::string>& KvMaxSettings::DefaultAdapters() {
    static const std::vector<std::string> adapters{std::string(AdditionalNetworkAdapter), "HouseNetworkAdapter"};
    return adapters;
}

// The override list replaces the defaults as a whole and is not merged with them: with the flag
// set and an empty list, no adapter is enabled.
const std::vector<std::string>& KvMaxSettings::EnabledAdapters() const {
    return IsNonDefaultAdaptersInUse ? AdaptersOverride : DefaultAdapters();
}

// Without a settings asset every adapter counts as disabled, even the default ones. The name must
// match exactly, including case.
bool KvMaxSettings::IsAdapterEnabled(const std::string& adapterName) {
    if (!general::ScriptableSingleton<KvMaxSettings>::DoesInstanceExist()) return false;
    const auto& enabled = general::ScriptableSingleton<KvMaxSettings>::Instance().EnabledAdapters();
    return std::find(enabled.begin(), enabled.end(), adapterName) != enabled.end();
}

// The strings are the registered names and stand apart from the C++ identifiers, so renaming a
// member alone leaves its registered name as it was.
void KvMaxSettings::Describe(engine::TypeBuilder<KvMaxSettings>& type) {
    using T = KvMaxSettings;
    type.Name("Modules.Max.KvMaxSettings").Constructor<>();
    type.Field("SdkKey", &T::SdkKey);
    type.Field("AmazonAppId", &T::AmazonAppId);
    type.Field("IsBannerEnabled", &T::IsBannerEnabled);
    type.Field("BannerId", &T::BannerId);
    type.Field("AmazonBannerSlotId", &T::AmazonBannerSlotId);
    type.Field("IsInterstitialEnabled", &T::IsInterstitialEnabled);
    type.Field("InterstitialId", &T::InterstitialId);
    type.Field("AmazonInterstitialSlotId", &T::AmazonInterstitialSlotId);
    type.Field("IsRewardedEnabled", &T::IsRewardedEnabled);
    type.Field("RewardedId", &T::RewardedId);
    type.Field("AmazonRewardedSlotId", &T::AmazonRewardedSlotId);
    type.Field("PhoneBannerWidth", &T::PhoneBannerWidth);
    type.Field("TabletBannerWidth", &T::TabletBannerWidth);
    type.Field("EnableAdaptiveBanners", &T::EnableAdaptiveBanners);
    type.Field("ForceBanners", &T::ForceBanners);
    type.Field("ShouldStopAutoRefreshOnAdExpand", &T::ShouldStopAutoRefreshOnAdExpand);
    type.Field("IsLduModeEnabled", &T::IsLduModeEnabled);
    type.Field("IsNonDefaultAdaptersInUse", &T::IsNonDefaultAdaptersInUse);
    type.Field("AdaptersOverride", &T::AdaptersOverride);
    type.Field("ConsentApiClasses", &T::ConsentApiClasses);
}

bool KvMaxManager::HasUserConsent() {
    std::lock_guard guard(Record().lock);
    return Record().hasUserConsent;
}

// Records the consent for later HasUserConsent calls and does not tell the SDK;
// MaxAdvertisingServiceImplementor::SetUserConsent does both.
void KvMaxManager::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log(std::string("[SetUserConsent] KvMaxManager isConsentAvailable: ") + TrueFalse(isConsentAvailable));
    std::lock_guard guard(Record().lock);
    Record().hasUserConsent = isConsentAvailable;
}

void KvMaxManager::ShowMediationDebugger() { AdMediationSdk::Current().ShowMediationDebugger(); }

// No constructor is registered, since the class has only static members; the operation is the
// single entry offered.
void KvMaxManager::Describe(engine::TypeBuilder<KvMaxManager>& type) {
    type.Name("Modules.Max.KvMaxManager");
    type.Operation("SetUserConsent", [](bool isConsentAvailable) { SetUserConsent(isConsentAvailable); });
}

// ---- revenue ----

void MaxUtils::Initialize() {
    // The version is fetched into a local before the lock is taken, so the lock is held only for
    // the short move into the record.
    std::string version;
    try {
        version = general::TargetSettings::VersionName();
    } catch (const std::exception&) {
        // An application that does not say its version writes none into the records.
    }
    std::lock_guard guard(Record().lock);
    Record().appVersion = std::move(version);
}

const std::string& MaxUtils::appVersion() { return Record().appVersion; }

// Picks between two notations: zero and amounts of at least 0.0001 go through the general format,
// so 0.25 gives "0.25", and smaller ones get an exponent. The absolute value is compared, so
// negative amounts follow the same rule.
std::string MaxUtils::FormatRevenue(double revenue) {
    if (revenue != 0 && std::fabs(revenue) < 0.0001) {
        // One digit before the point and 14 after it make 15 significant digits: 0.000015 becomes
        // "1.50000000000000E-05", which is then split at the E.
        std::string text = fmt::format("{:.14E}", revenue);
        const auto e = text.find('E');
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        if (mantissa.find('.') != std::string::npos) {
            // Drops the padding zeros, so "1.50000000000000" becomes "1.5". A whole mantissa such
            // as "1.00000000000000" shrinks to "1." and then loses the point as well.
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        const char sign = exponent[0];
        std::string digits = exponent.substr(1);
        // Strips leading zeros but keeps at least two digits: for "05" the limit is 2 - 2 = 0, so
        // nothing is erased and the result ends in "E-05".
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 2));
        return mantissa + "E" + sign + digits;
    }
    return fmt::format("{:.15g}", revenue);
}

// Builds the JSON text that travels with the impression event. The amount is written as a string
// through FormatRevenue, not as a JSON number. Country and segment are read from the SDK at this
// moment, so the call throws when none is installed.
std::string MaxUtils::GetRevenueInfo(AdModule adModule, const MediationAdInfo& adInfo) {
    using general::compact_json::Value;
    Value record = Value::Dictionary();
    const auto put = [&](const char* key, const std::string& value) { record.Set(Value(key), Value(value)); };
    put("ad_format", AdModuleName(adModule));
    put("country_code", AdMediationSdk::Current().configuration().countryCode);
    put("id", adInfo.creativeIdentifier);
    put("max_ad_unit_id", adInfo.adUnitIdentifier);
    put("network_name", adInfo.networkName);
    put("revenue", FormatRevenue(adInfo.revenue));
    put("placement", adInfo.placement);
    put("network_placement", adInfo.networkPlacement);
    put("app_version", appVersion());
    const std::string segment = AdMediationSdk::Current().userSegmentName();
    // An unset segment is written as null, whereas the other fields keep an empty string when they
    // have no value.
    record.Set(Value("user_segment"), segment.empty() ? Value(nullptr) : Value(segment));
    put("waterfall_info_name", adInfo.waterfallName);
    put("waterfall_info_test_name", adInfo.waterfallTestName);
    return general::compact_json::Json::Serialize(record);
}

// ---- the modules ----

MaxModule::MaxModule(EventAdsImplementor& owner, std::string adUnit)
    : owner_(owner),
      adUnit_(std::move(adUnit)),
      requestDate_(platform::DeviceClock::UtcNow()),
      responseDate_(requestDate_) {}

// Time since the last MarkRequested. It reads the clock at each call, so it has to be taken while
// handling the answer to mean the load time.
std::int32_t MaxModule::ResponseDelay() const { return MillisecondsSince(requestDate_); }
// Time since the last answer, good or bad, or since construction when no answer has come yet.
std::int32_t MaxModule::ShowDelay() const { return MillisecondsSince(responseDate_); }

// Starts a new load cycle. The retry count is left alone so that the pause keeps growing over
// repeated failures, and responseDate_ still belongs to the previous answer.
void MaxModule::MarkRequested() {
    available_ = false;
    requestDate_ = platform::DeviceClock::UtcNow();
}

// The state is updated before the event is raised, so a listener that asks for availability in its
// handler already gets true. Clearing the count makes the next failure start again from the
// shortest pause.
void MaxModule::OnLoaded(const MediationAdInfo& info) {
    available_ = true;
    retryAttempt_ = 0;
    responseDate_ = platform::DeviceClock::UtcNow();
    owner_.InvokeOnAdRespond(ResponseDelay(), AdActionResultType::Success, "", adUnit_, info.networkName);
}

void MaxModule::OnLoadFailed(const MediationError& error) {
    responseDate_ = platform::DeviceClock::UtcNow();
    ++retryAttempt_;
    // The count is already raised, so the pauses run 2, 4, 8, 16, 32, 64 and then stay at 64,
    // because the exponent is capped at 6.
    const float wait = static_cast<float>(std::pow(2.0, std::min(6, retryAttempt_)));
    // The module itself is the target of the scheduled call, which lets the service's destructor
    // cancel a pending retry. The lambda holds a bare this and must not run after the module is
    // gone.
    general::Scheduler::Instance()->CallMethodWithDelay(this, general::SchedulerAction([this] { Load(); }), wait,
                                                        false);
    // The retry has only been scheduled at this point, so requestDate_ still marks the failed
    // request and the delay reported is its own. The network name is empty, as no network
    // delivered an ad.
    owner_.InvokeOnAdRespond(ResponseDelay(), AdActionResultType::Error,
                             error.message + " Info: " + error.loadFailureDescription, adUnit_, "");
}

// The event carries the amount twice: with up to 15 digits inside the record, and narrowed to
// float as the separate argument.
void MaxModule::OnRevenuePaid(const MediationAdInfo& info, AdModule kind) {
    owner_.InvokeOnImpressionDataReceive(MaxUtils::GetRevenueInfo(kind, info), adUnit_,
                                         static_cast<float>(info.revenue));
}

// Connects the reactions that the ad kinds have in common. The SDK's signals name the ad unit they
// concern, so each handler first compares it with its own and ignores the rest. The handlers keep
// this, so a module must stay at one address. Hiding is left to the full-screen kinds, which react
// to it differently.
void MaxModule::Subscribe(MediationAdEvents& events, AdModule kind) {
    const auto mine = [this](const std::string& unit) { return unit == adUnit_; };
    connections_.push_back(events.loaded.Connect([this, mine](const std::string& unit, const MediationAdInfo& info) {
        if (mine(unit)) OnLoaded(info);
    }));
    connections_.push_back(
        events.loadFailed.Connect([this, mine](const std::string& unit, const MediationError& error) {
            if (mine(unit)) OnLoadFailed(error);
        }));
    connections_.push_back(events.clicked.Connect([this, mine](const std::string& unit, const MediationAdInfo&) {
        if (mine(unit)) owner_.InvokeOnAdClick(adUnit_);
    }));
    connections_.push_back(
        events.revenuePaid.Connect([this, mine, kind](const std::string& unit, const MediationAdInfo& info) {
            if (mine(unit)) OnRevenuePaid(info, kind);
        }));
    // A banner reports its showing from ShowBanner itself; connecting the display events too could
    // report it twice.
    if (kind == AdModule::Banner) return;
    connections_.push_back(events.displayed.Connect([this, mine](const std::string& unit, const MediationAdInfo&) {
        if (mine(unit)) owner_.InvokeOnAdShow(AdActionResultType::Success, ShowDelay(), "", adUnit_);
    }));
    connections_.push_back(events.displayFailed.Connect(
        [this, mine](const std::string& unit, const MediationError& error, const MediationAdInfo&) {
            if (!mine(unit)) return;
            // The ad that could not be displayed is given up and the next one requested at once,
            // without the back-off of a failed load. Load resets requestDate_, but ShowDelay
            // measures from responseDate_, so the request itself does not disturb the delay
            // reported below.
            Load();
            owner_.InvokeOnAdShow(AdActionResultType::Error, ShowDelay(),
                                  error.message + " Info: " + error.loadFailureDescription, adUnit_);
        }));
}

// The settings are kept by reference and read again at each load, so they must outlive the module.
// EventAdsImplementor is the earlier base and is therefore complete when MaxModule receives it as
// owner.
MaxBannerModuleImplementor::MaxBannerModuleImplementor(IAdvertisingService& service, const KvMaxSettings& settings)
    : BannerModuleImplementor(service), MaxModule(*this, settings.BannerId), settings_(settings) {
    Subscribe(AdMediationSdk::Current().bannerEvents(), AdModule::Banner);
}

std::int32_t MaxBannerModuleImplementor::BannerWidth() const {
    return AdMediationSdk::Current().isTablet() ? settings_.TabletBannerWidth : settings_.PhoneBannerWidth;
}

std::int32_t MaxBannerModuleImplementor::BannerHeight() const { return AdMediationSdk::Current().isTablet() ? 90 : 50; }

// HandleAmazonLoading runs the lambda at once, so the banner is set up and created within this
// call. Unlike the full-screen kinds, a banner raises no OnAdRequested.
void MaxBannerModuleImplementor::Load() {
    MarkRequested();
    HandleAmazonLoading([this] {
        CustomDebug::Log("[MaxBannerModuleImplementor - LoadBanner] " + adUnit_);
        auto& sdk = AdMediationSdk::Current();
        // A width of zero or less in the settings means that no width is passed to the SDK.
        if (BannerWidth() > 0) sdk.SetBannerWidth(adUnit_, BannerWidth());
        sdk.SetBannerExtraParameter(adUnit_, "adaptive_banner", settings_.EnableAdaptiveBanners ? "true" : "false");
        sdk.SetBannerExtraParameter(adUnit_, "force_banner", settings_.ForceBanners ? "true" : "false");
        sdk.SetBannerExtraParameter(adUnit_, "should_stop_auto_refresh_on_ad_expand",
                                    settings_.ShouldStopAutoRefreshOnAdExpand ? "true" : "false");
        sdk.CreateBanner(adUnit_, settings_.BannerPosition);
    });
}

// The placement name is ignored. Success is reported as soon as the SDK call returns, with the
// time since the last answer as the delay.
void MaxBannerModuleImplementor::ShowBanner(const std::string&) {
    AdMediationSdk::Current().ShowBanner(adUnit_);
    InvokeOnAdShow(AdActionResultType::Success, ShowDelay(), "", adUnit_);
}

void MaxBannerModuleImplementor::HideBanner() {
    AdMediationSdk::Current().HideBanner(adUnit_);
    InvokeOnAdHide(AdActionResultType::Success, "", adUnit_);
}

MaxInterstitialModuleImplementor::MaxInterstitialModuleImplementor(IAdvertisingService& service,
                                                                   const KvMaxSettings& settings)
    : InterstitialModuleImplementor(service),
      MaxModule(*this, settings.InterstitialId),
      amazonSlotId_(settings.AmazonInterstitialSlotId) {
    auto& events = AdMediationSdk::Current().interstitialEvents();
    Subscribe(events, AdModule::Interstitial);
    // Only this module's own unit counts, as in Subscribe. Load comes before the event, so the
    // closed ad is no longer marked available when listeners hear of the hide.
    connections_.push_back(events.hidden.Connect([this](const std::string& unit, const MediationAdInfo&) {
        if (unit != adUnit_) return;
        Load();
        // An interstitial has no reward to earn, so each closing is reported as Skip.
        InvokeOnAdHide(AdActionResultType::Skip, "", adUnit_);
    }));
}

// Serves the first load, the retries and the reload after a show. Availability is withdrawn first,
// then the SDK is asked, and only then is the request announced.
void MaxInterstitialModuleImplementor::Load() {
    MarkRequested();
    HandleAmazonLoading([this] {
        CustomDebug::Log("[MaxInterstitialModuleImplementor - LoadInterstitial] " + adUnit_);
        AdMediationSdk::Current().LoadInterstitial(adUnit_);
        InvokeOnAdRequested(adUnit_);
    });
}

// Leaves available_ as it is; the flag falls when the hide or a display failure triggers the next
// Load. Success or failure of the show arrives through the events connected in Subscribe.
void MaxInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    AdMediationSdk::Current().ShowInterstitial(adUnit_, placementName);
}

// Adds a log line and must go on to the base method, which raises the impression event.
void MaxInterstitialModuleImplementor::OnRevenuePaid(const MediationAdInfo& info, AdModule kind) {
    CustomDebug::Log("---> Inter1 revenue paid " + MaxUtils::FormatRevenue(info.revenue));
    MaxModule::OnRevenuePaid(info, kind);
}

MaxRewardedAdModuleImplementor::MaxRewardedAdModuleImplementor(IAdvertisingService& service,
                                                               const KvMaxSettings& settings)
    : RewardedVideoModuleImplementor(service),
      MaxModule(*this, settings.RewardedId),
      amazonSlotId_(settings.AmazonRewardedSlotId) {
    auto& events = AdMediationSdk::Current().rewardedEvents();
    Subscribe(events, AdModule::RewardedVideo);
    connections_.push_back(events.rewardReceived.Connect([this](const std::string& unit, const MediationAdInfo&) {
        if (unit != adUnit_) return;
        // Set before the event and read by the hidden handler, so that the closing that follows a
        // reward is not reported again as a skip.
        isWatched_ = true;
        InvokeOnAdHide(AdActionResultType::Success, "", adUnit_);
    }));
    connections_.push_back(events.hidden.Connect([this](const std::string& unit, const MediationAdInfo&) {
        if (unit != adUnit_) return;
        Load();
        // A video closed before its reward raises Skip here. After a reward the handler only loads
        // the next ad, since Success has already been raised.
        if (!isWatched_) InvokeOnAdHide(AdActionResultType::Skip, "", adUnit_);
    }));
}

void MaxRewardedAdModuleImplementor::Load() {
    MarkRequested();
    HandleAmazonLoading([this] {
        AdMediationSdk::Current().LoadRewardedAd(adUnit_);
        InvokeOnAdRequested(adUnit_);
    });
}

void MaxRewardedAdModuleImplementor::ShowVideo(const std::string& placementName) {
    CustomDebug::Log("[MaxRewardedAdModuleImplementor - ShowVideo] " + adUnit_);
    // Cleared before the SDK call, because a flag left over from the last video would suppress the
    // Skip event if this one is closed early.
    isWatched_ = false;
    AdMediationSdk::Current().ShowRewardedAd(adUnit_, placementName);
}

void MaxRewardedAdModuleImplementor::OnRevenuePaid(const MediationAdInfo& info, AdModule kind) {
    CustomDebug::Log("---> Rewarded1 revenue " + MaxUtils::FormatRevenue(info.revenue));
    MaxModule::OnRevenuePaid(info, kind);
}

// ---- the service ----

MaxAdvertisingServiceImplementor::MaxAdvertisingServiceImplementor()
    : MaxAdvertisingServiceImplementor(general::ScriptableSingleton<KvMaxSettings>::DoesInstanceExist()
                                           ? &general::ScriptableSingleton<KvMaxSettings>::Instance()
                                           : nullptr) {}

// Null settings leave the service without modules but still usable as an object; Initialize then
// reports the failure to listeners, who cannot be connected yet at this point.
MaxAdvertisingServiceImplementor::MaxAdvertisingServiceImplementor(const KvMaxSettings* settings)
    : settings_(settings) {
    if (!settings_) {
        CustomDebug::LogError("[MaxAdvertisingServiceImplementor] Need KvMaxSettings to init Max");
        return;
    }
    // A kind needs both its switch and an ad unit. Otherwise its pointer stays null and it is
    // missing from supportedAdsModules_, which later code relies on.
    if (settings_->IsBannerEnabled && !settings_->BannerId.empty()) {
        banner_ = std::make_shared<MaxBannerModuleImplementor>(*this, *settings_);
        supportedAdsModules_.push_back(banner_);
    }
    if (settings_->IsInterstitialEnabled && !settings_->InterstitialId.empty()) {
        interstitial_ = std::make_shared<MaxInterstitialModuleImplementor>(*this, *settings_);
        supportedAdsModules_.push_back(interstitial_);
    }
    if (settings_->IsRewardedEnabled && !settings_->RewardedId.empty()) {
        rewarded_ = std::make_shared<MaxRewardedAdModuleImplementor>(*this, *settings_);
        supportedAdsModules_.push_back(rewarded_);
    }
}

MaxAdvertisingServiceImplementor::~MaxAdvertisingServiceImplementor() {
    // Cancels retries still waiting in the scheduler, whose lambdas point at the modules. When no
    // scheduler is returned there is nothing to cancel.
    if (const auto scheduler = general::Scheduler::InstanceIfExist()) {
        // The casts matter: MaxModule is the second base, so its address may differ from that of
        // the whole object, and OnLoadFailed registered the MaxModule address as target. A null
        // pointer stays null through the cast and is skipped.
        for (const MaxModule* module :
             {static_cast<const MaxModule*>(banner_.get()), static_cast<const MaxModule*>(interstitial_.get()),
              static_cast<const MaxModule*>(rewarded_.get())}) {
            if (module) scheduler->UnscheduleAllMethodForTarget(module);
        }
    }
}

void MaxAdvertisingServiceImplementor::Describe(engine::TypeBuilder<MaxAdvertisingServiceImplementor>& type) {
    type.Name("Modules.Max.MaxAdvertisingServiceImplementor").Base<IAdvertisingService>();
}

// The record is updated first, so it holds the new value even if Current() throws for want of an
// SDK.
void MaxAdvertisingServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log(std::string("[SetUserConsent] MaxAdvertisingServiceImplementor isConsentAvailable: ") +
                     TrueFalse(isConsentAvailable));
    KvMaxManager::SetUserConsent(isConsentAvailable);
    AdMediationSdk::Current().SetHasUserConsent(isConsentAvailable);
}

// Both failures are reported through the signal and start no load, so listeners must be connected
// before this is called.
void MaxAdvertisingServiceImplementor::Initialize() {
    CustomDebug::Log("[max.ads] initialize");
    if (!settings_) {
        CustomDebug::LogError("[MaxAdvertisingServiceImplementor - Initialize] Need KvMaxSettings asset to init Max");
        onServiceInitialized_.Emit(*this, InitializationStatus::Failed);
        return;
    }
    if (settings_->SdkKey.empty()) {
        CustomDebug::LogError("[MaxAdvertisingServiceImplementor - Initialize] no SdkKey specified in KvMaxSettings");
        onServiceInitialized_.Emit(*this, InitializationStatus::Failed);
        return;
    }
    if (interstitial_) interstitial_->LoadInterstitial();
    if (rewarded_) rewarded_->LoadRewardedAd();
    if (banner_) banner_->LoadBanner();
    // Success means that the loads have been started, not that an ad has arrived; availability
    // follows with each module's own answer.
    onServiceInitialized_.Emit(*this, InitializationStatus::Success);
}

}  // namespace modules::advertising
