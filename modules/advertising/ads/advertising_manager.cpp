/*
 * Decides whether a banner, interstitial, rewarded video or cross-promo ad may run, shows or hides
 * it, and reports the outcome. The base class owns the four controllers, the lock reasons and the
 * last request errors, and turns controller signals into its own events. The derived manager adds
 * the game's rules: player level, purchases, delays, A/B data and cross-promo priority. Initialize
 * must run first, because it stores the data that the rules read, then fills rules, then
 * placements, and starts the ad services last. A show request then passes through the placement
 * check to a controller, whose signals come back to the ControllerOn handlers.
 */
#include "modules/advertising/ads/advertising_manager.h"

#include <algorithm>

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/module_events.h"
#include "modules/framework/ioc/event_aggregator.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/inactivity_timer.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/application_state.h"
#include "modules/platform/device_clock.h"

namespace modules::advertising {

using general::CustomDebug;
using general::services_initialization::AvailableServicesChange;
using Type = AdAvailabilityParameterType;
using Placement = abstraction::AdPlacementType;

namespace {

// The function-local static is built on first use and holds an empty function until UseClock sets
// one. Now tests for that empty state and falls back to the device clock.
std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

std::string Str(std::string_view text) { return std::string(text); }

// Integer division drops the fraction of a second, so 1999 ms gives 1 and 2000 ms gives 2.
std::int64_t UnixSeconds(DateTime time) { return time.ToUnixMilliseconds() / 1000; }

}  // namespace

// ---- the base ----

BaseAdvertisingManager::BaseAdvertisingManager()
    : interstitialController_([this] { return lastAdRequestErrors_[AdModule::Interstitial]; }),
      rewardedVideoController_([this] { return lastAdRequestErrors_[AdModule::RewardedVideo]; }),
      crossPromoController_([] { return UnixSeconds(AdvertisingManager::Now()); }) {
    // These three keys are the modules that can be locked. LockAd and UnlockAd throw for a module
    // without an entry here, so a new lockable module has to be added to this map.
    lockAdReasons_ = {{AdModule::Banner, {}}, {AdModule::Interstitial, {}}, {AdModule::RewardedVideo, {}}};
    // The lambdas handed to the controllers above read this map when they are called, not when
    // they are created, so they return the latest error stored by ControllerOnAdRespond.
    lastAdRequestErrors_ = {{AdModule::Interstitial, ""}, {AdModule::RewardedVideo, ""}};
    // A generic lambda, because the controllers are different classes that share the same four
    // signals. The connections are kept in controllerConnections_, as each handler captures this.
    const auto subscribe = [this](auto& controller) {
        controllerConnections_.push_back(controller.OnAdRespond.Connect(
            [this](AdModule kind, std::int32_t delay, AdActionResultType result, const std::string& error,
                   const std::string& adId,
                   const std::string& network) { ControllerOnAdRespond(kind, delay, result, error, adId, network); }));
        controllerConnections_.push_back(controller.OnAdShow.Connect(
            [this](AdModule kind, AdActionResultType result, std::int32_t delay, const std::string& error,
                   const std::string& adId,
                   const std::string& placement) { ControllerOnAdShow(kind, result, delay, error, adId, placement); }));
        controllerConnections_.push_back(controller.OnAdHide.Connect(
            [this](AdModule kind, AdActionResultType result, const std::string& error, const std::string& adId) {
                ControllerOnAdHide(kind, result, error, adId);
            }));
        controllerConnections_.push_back(
            controller.OnAdClick.Connect([this](AdModule kind, const std::string& adId, const std::string& placement) {
                ControllerOnAdClick(kind, adId, placement);
            }));
    };
    subscribe(interstitialController_);
    subscribe(rewardedVideoController_);
    subscribe(bannerController_);
    subscribe(crossPromoController_);
}

BaseAdvertisingManager::~BaseAdvertisingManager() = default;

// All four controllers receive the same service list and share one analytics tracker. Initialize
// calls this with services already filtered for the current platform.
void BaseAdvertisingManager::InitializeControllers(const std::vector<std::shared_ptr<IAdvertisingService>>& services) {
    interstitialController_.Initialize(services, analyticsTracker_);
    bannerController_.Initialize(services, analyticsTracker_);
    rewardedVideoController_.Initialize(services, analyticsTracker_);
    crossPromoController_.Initialize(services, analyticsTracker_);
}

// Keeps the lookup table for GetService in step with the set of available services. Entries are
// keyed by the concrete type of the service, not by the interface it is passed as.
void BaseAdvertisingManager::AvailableServicesOnCollectionChanged(const AvailableServicesChange& change) {
    const auto service = std::dynamic_pointer_cast<IAdvertisingService>(change.service);
    // The change may concern a service that has nothing to do with ads, or hold a null pointer;
    // the cast gives null in both cases and the change is ignored.
    if (!service) return;
    const general::ioc::Type type = engine::Types().Find(std::type_index(typeid(*service)));
    if (change.kind == AvailableServicesChange::Kind::Added) {
        // emplace keeps an existing entry, so a second service of the same concrete type does not
        // replace the first.
        availableAdvertisingServices_.emplace(type, service);
    } else {
        // Removal goes by type and does not compare the instance.
        availableAdvertisingServices_.erase(type);
    }
}

// An unknown type is logged and gives nullptr, so callers have to test the result. The type itself
// may be null, which is why the message guards the name.
std::shared_ptr<IAdvertisingService> BaseAdvertisingManager::GetService(general::ioc::Type type) {
    const auto found = availableAdvertisingServices_.find(type);
    if (found == availableAdvertisingServices_.end()) {
        CustomDebug::LogError("Service with type " + (type ? type->name() : std::string("null")) + " is empty");
        return nullptr;
    }
    return found->second;
}

// A banner does not count as full-screen. While this is true, every availability check in this
// class refuses, so two full-screen ads are not started on top of each other.
bool BaseAdvertisingManager::IsFullScreenAdShowing() const {
    return interstitialController_.isShowing() || rewardedVideoController_.isShowing() ||
           crossPromoController_.isShowing();
}

// A module is locked as long as at least one reason is left in its list. A module without an entry
// counts as unlocked here, whereas LockAd throws for it.
bool BaseAdvertisingManager::IsLocked(AdModule module) const {
    const auto found = lockAdReasons_.find(module);
    return found != lockAdReasons_.end() && !found->second.empty();
}

// The placement name is not used: readiness of a rewarded video depends on the full-screen state,
// the lock and the controller. Placement-specific conditions are checked by
// adPlacementsController_.
bool BaseAdvertisingManager::IsRewardedVideoAvailable(const std::string&) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::RewardedVideo) &&
           rewardedVideoController_.IsRewardedVideoAvailable();
}

bool BaseAdvertisingManager::IsInterstitialAvailable(const std::string&) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Interstitial) &&
           interstitialController_.IsInterstitialAvailable();
}

bool BaseAdvertisingManager::IsBannerAvailable(const std::string& placementName) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Banner) &&
           bannerController_.IsBannerAvailable(placementName);
}

// Cross-promo ads have no lock of their own. They obey the interstitial lock, so locking
// interstitials stops both kinds.
bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(const std::string& placementName) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Interstitial) &&
           crossPromoController_.IsInterstitialAvailable(placementName);
}

bool BaseAdvertisingManager::IsNetworkReachable() const {
    return platform::ReachabilityHandler::Instance().networkStatus() != platform::NetworkStatus::NotReachable;
}

// Registers the basic "can it be shown now" check for each module, plus one for cross-promo. The
// lambdas capture this and query live state on each evaluation, so locks and loaded ads take
// effect without registering again.
void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    availabilityParametersLib_.Add(AdAvailabilityParameter(
        AdModule::Interstitial, Str(Type::DefaultParameter),
        [this](const std::string& p) { return IsInterstitialAvailable(p); }, kMaxPriority));
    availabilityParametersLib_.Add(AdAvailabilityParameter(
        AdModule::Banner, Str(Type::DefaultParameter), [this](const std::string& p) { return IsBannerAvailable(p); },
        kMaxPriority));
    availabilityParametersLib_.Add(AdAvailabilityParameter(
        AdModule::RewardedVideo, Str(Type::DefaultParameter),
        [this](const std::string& p) { return IsRewardedVideoAvailable(p); }, kMaxPriority));
    availabilityParametersLib_.Add(AdAvailabilityParameter(
        AdModule::Interstitial, Str(Type::DefaultCrossPromoAvailability),
        [this](const std::string& p) { return IsCrossPromoInterstitialAvailable(p); }, kMaxPriority));
}

// Gives each module a default placement whose single rule is its default parameter. The parameter
// is looked up right here, so FillPreDefinedAvailabilityParameters has to run before this.
void BaseAdvertisingManager::FillPreDefinedPlacements() {
    for (const AdModule module : {AdModule::Interstitial, AdModule::RewardedVideo, AdModule::Banner}) {
        adPlacementsController_.AddPlacement(AdPlacementSpec(
            module, Str(Placement::DefaultPlacement),
            {availabilityParametersLib_.GetAdAvailabilityParameter(module, Str(Type::DefaultParameter))}, nullptr));
    }
}

void BaseAdvertisingManager::FillCustomAdAvailabilityParameters(
    const std::vector<AdAvailabilityParameter>& parameters) {
    availabilityParametersLib_.Add(parameters);
}

void BaseAdvertisingManager::FillCustomPlacements(const std::vector<AdPlacementModel>& advertisingPlacements) {
    const AdPlacementBuilder builder(availabilityParametersLib_, adPlacementsController_);
    // Each placement is added before the next model is built, so the order of the input list
    // matters when one placement is based on another.
    for (const auto& model : advertisingPlacements)
        adPlacementsController_.AddPlacement(builder.CreatePlacementSpec(model));
}

// Combines the full-screen check with the placement's rules. The callback runs whether or not the
// ad is available, and its error text can be empty even when the result is false, for example when
// a level rule refuses but the network and the ad are fine.
bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                                            PlacementErrorCallback callback) {
    // An unsupported module returns before the callback is reached, so callers must not rely on
    // the callback for it.
    if (module != AdModule::RewardedVideo && module != AdModule::Interstitial && module != AdModule::Banner) {
        CustomDebug::LogError(AdModuleName(module) + " is not implemented!");
        return false;
    }
    // The result is fixed before the callback runs, so whatever the callback changes does not
    // alter the returned value.
    const bool available =
        !IsFullScreenAdShowing() && adPlacementsController_.IsAdModuleByPlacementAvailable(module, placementName);
    if (callback) callback(module, placementName, GetAdShowError(module, placementName));
    return available;
}

// Returns the first matching reason in a fixed order: no network, then an ad on screen, then no
// ad. An empty string means none of these applied. A locked interstitial or rewarded video is
// reported as NoAdAvailable, because the lock is part of the availability check. Banners can only
// get the first two errors.
std::string BaseAdvertisingManager::GetAdShowError(AdModule module, const std::string& placementName) {
    if (!IsNetworkReachable()) return Str(AdAvailabilityErrorType::NoInternet);
    if (IsFullScreenAdShowing()) return Str(AdAvailabilityErrorType::AdIsShowing);
    if ((module == AdModule::RewardedVideo && !IsRewardedVideoAvailable(placementName)) ||
        (module == AdModule::Interstitial && !IsInterstitialAvailable(placementName))) {
        return Str(AdAvailabilityErrorType::NoAdAvailable);
    }
    return {};
}

// Reports a refused show to analytics. Banners are skipped, as are placements that fail the
// configuration check, so the statistics cover requests that were stopped by the state of the ads
// or the network.
void BaseAdvertisingManager::CheckAdShowByError(AdModule module, const std::string& placement,
                                                const std::string& errorDescription) {
    if (module == AdModule::Banner) return;
    if (!adPlacementsController_.IsAdModuleByPlacementConfigAvailable(module, placement)) return;
    // An empty error, which GetAdShowError returns when it finds no obstacle, matches none of
    // these and ends here. That is why this can be passed as the callback for successful checks
    // too.
    if (errorDescription != AdAvailabilityErrorType::AdIsShowing &&
        errorDescription != AdAvailabilityErrorType::NoAdAvailable &&
        errorDescription != AdAvailabilityErrorType::NoInternet &&
        errorDescription != AdAvailabilityErrorType::NoAdServiceAvailable) {
        return;
    }
    // The reason is built from the prefix, the error and, if there is one, the last request error.
    // With NoAdAvailable and a last error of "timeout" the text is BlockedBy, then NoAdAvailable,
    // then "_timeout". Without a last error the underscore is left out as well.
    std::string reason = Str(AdAvailabilityErrorType::BlockedBy) + errorDescription;
    if (const auto last = lastAdRequestErrors_.find(module);
        last != lastAdRequestErrors_.end() && !last->second.empty()) {
        reason += "_" + last->second;
    }
    SendAdAvailabilityCheckByModule(module, placement, reason);
    analyticsTracker_.UpdateAdCounterByModule(module);
}

void BaseAdvertisingManager::SendAdAvailabilityCheckByModule(AdModule module, const std::string& placement,
                                                             const std::string& reason) {
    if (module == AdModule::RewardedVideo) {
        const RewardedVideoController::Info* info = nullptr;
        // The controller is asked again just to fill info for the report; the returned flag is not
        // used. The pointer starts as null and stays so if the controller does not set it. The
        // interstitial branch works the same way.
        rewardedVideoController_.IsRewardedVideoAvailable(&info);
        rewardedVideoController_.SendAdAvailabilityCheck(placement, false, info, reason);
    } else if (module == AdModule::Interstitial) {
        const InterstitialController::Info* info = nullptr;
        interstitialController_.IsInterstitialAvailable(&info);
        interstitialController_.SendAdAvailabilityCheck(placement, false, info, reason);
    }
}

void BaseAdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                               ResultCallback callback) {
    if (module == AdModule::Banner) ShowAdByModule(module, adShowingPlacement, callback);
    // The tracking lambda runs inside this check, so a refusal has been reported to analytics
    // before the caller's callback gets its result.
    const bool available = IsAdModuleByPlacementAvailable(
        module, adShowingPlacement, [this](AdModule kind, const std::string& placement, const std::string& error) {
            CheckAdShowByError(kind, placement, error);
        });
    if (available) return ShowAdByModule(module, adShowingPlacement, std::move(callback));
    // A refusal is split into two results so that the caller can tell a lost connection from other
    // causes. The network is queried again here, independently of the error computed during the
    // check.
    if (callback) callback(IsNetworkReachable() ? AdActionResultType::NotAvailable : AdActionResultType::NoInternet);
}

// Starts the ad without checking full-screen ads for availability, so callers do that first. The
// banner branch does its own check in UpdateBannerVisibility. For AdModule::None an error is
// logged and the callback is not called.
void BaseAdvertisingManager::ShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                            ResultCallback callback) {
    switch (module) {
        case AdModule::RewardedVideo:
            // The banner is hidden through the controller and not through TryHideAdByModule, so
            // isNeedShowBanner_ keeps its value and ControllerOnAdHide can bring the banner back
            // once the ad closes.
            bannerController_.HideBanner(nullptr);
            rewardedVideoController_.ShowVideo(adShowingPlacement, std::move(callback));
            return;
        case AdModule::Interstitial:
            bannerController_.HideBanner(nullptr);
            interstitialController_.ShowInterstitial(adShowingPlacement, std::move(callback));
            return;
        case AdModule::Banner:
            // The wish has to be recorded before UpdateBannerVisibility, which reads it. It also
            // outlives a refusal: if the banner cannot be shown now, a later update can still show
            // it.
            isNeedShowBanner_ = true;
            bannerController_.SetAdvertisingPlacement(adShowingPlacement);
            UpdateBannerVisibility(adShowingPlacement, std::move(callback));
            return;
        case AdModule::None: break;
    }
    CustomDebug::LogError(AdModuleName(module) + " is not implemented!");
}

// Brings the banner in line with two things: whether it is wanted (isNeedShowBanner_) and whether
// its placement allows it now. It is called again after lock changes, loaded banners, closed
// full-screen ads and the subscription flag. The callback is passed on just when the banner is
// shown; the hiding branch does not use it.
void BaseAdvertisingManager::UpdateBannerVisibility(const std::string& adShowingPlacement, ResultCallback callback) {
    if (isNeedShowBanner_ && IsAdModuleByPlacementAvailable(AdModule::Banner, adShowingPlacement, nullptr)) {
        bannerController_.ShowBanner(std::move(callback));
    } else {
        bannerController_.HideBanner(nullptr);
    }
}

void BaseAdvertisingManager::TryHideAdByModule(AdModule module, ResultCallback callback) {
    switch (module) {
        case AdModule::Banner:
            // Clearing the wish is what makes the hiding last. Without it, the next
            // UpdateBannerVisibility, for example after an interstitial closes, would show the
            // banner again.
            isNeedShowBanner_ = false;
            bannerController_.HideBanner(std::move(callback));
            return;
        case AdModule::RewardedVideo: rewardedVideoController_.HideRewardedVideo(std::move(callback)); return;
        case AdModule::Interstitial: interstitialController_.HideInterstitial(std::move(callback)); return;
        case AdModule::None: break;
    }
    CustomDebug::LogError(AdModuleName(module) + " is not implemented!");
}

// Adds a reason that blocks the module until it is removed by UnlockAd. Reasons are not merged:
// locking twice with "shop" stores two entries and needs two unlocks.
void BaseAdvertisingManager::LockAd(AdModule adModule, const std::string& reason) {
    const auto found = lockAdReasons_.find(adModule);
    if (found == lockAdReasons_.end()) throw std::invalid_argument(AdModuleName(adModule) + " cannot be locked");
    found->second.push_back(reason);
    // Interstitials and rewarded videos read the lock at their next check, but a visible banner
    // has to be updated at once. This must follow the change to the list.
    if (adModule == AdModule::Banner) UpdateBannerVisibility();
}

// Removes one matching entry. With the reasons "shop", "shop" and "tutorial", unlocking "shop"
// leaves "shop" and "tutorial", and the module stays locked. A reason that is not in the list is
// ignored.
void BaseAdvertisingManager::UnlockAd(AdModule adModule, const std::string& reason) {
    const auto found = lockAdReasons_.find(adModule);
    if (found == lockAdReasons_.end()) throw std::invalid_argument(AdModuleName(adModule) + " cannot be locked");
    if (const auto reasonAt = std::find(found->second.begin(), found->second.end(), reason);
        reasonAt != found->second.end()) {
        found->second.erase(reasonAt);
    }
    if (adModule == AdModule::Banner) UpdateBannerVisibility();
}

void BaseAdvertisingManager::ControllerOnAdRespond(AdModule kind, std::int32_t, AdActionResultType result,
                                                   const std::string& error, const std::string&, const std::string&) {
    if (kind == AdModule::Banner && result == AdActionResultType::Success) UpdateBannerVisibility();
    // A success clears the old error, so later refusals are not reported with an outdated cause.
    // The event is emitted after this, so listeners that ask for the last error get the new state.
    lastAdRequestErrors_[kind] = result == AdActionResultType::Success ? std::string() : error;
    OnAdRespond.Emit(kind, result);
}

void BaseAdvertisingManager::ControllerOnAdShow(AdModule kind, AdActionResultType result, std::int32_t,
                                                const std::string&, const std::string&, const std::string&) {
    OnAdShow.Emit(kind, result);
}

void BaseAdvertisingManager::ControllerOnAdHide(AdModule kind, AdActionResultType result, const std::string&,
                                                const std::string&) {
    // Counterpart of the HideBanner calls made before a full-screen ad: the banner returns if it
    // is still wanted and allowed. It runs for every hide result, not just for success.
    if (kind == AdModule::RewardedVideo || kind == AdModule::Interstitial) UpdateBannerVisibility();
    OnAdHide.Emit(kind, result);
}

void BaseAdvertisingManager::ControllerOnAdClick(AdModule kind, const std::string&, const std::string&) {
    OnAdClick.Emit(kind);
}

// ---- the game's manager ----

AdvertisingManager::AdvertisingManager() {
    // Passes the outcome of the service start on to onInitialized_, to which InitializeService
    // attaches its callbacks. Connecting in the constructor ensures that the forwarding exists
    // before Initialize starts the services.
    forwardInitialized_ =
        ServicesInitializer::OnInitialized([this](InitializationStatus status) { onInitialized_.Emit(status); });
}

AdvertisingManager::~AdvertisingManager() {
    // The action scheduled in OnApplicationEnteredBackground captures this, so it must be
    // cancelled before the object goes away. InstanceIfExist avoids creating a scheduler during
    // shutdown just to clear it.
    if (const auto scheduler = general::Scheduler::InstanceIfExist()) scheduler->UnscheduleAllMethodForTarget(this);
}

void AdvertisingManager::Describe(engine::TypeBuilder<AdvertisingManager>& type) {
    type.Name("Modules.Advertising.AdvertisingManager")
        .Base<abstraction::IAdvertisingManager>()
        .Base<general::initialization_queue::IInitializableService>()
        .Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        4, general::ioc::TypeOf<abstraction::IAdvertisingManager>()));
}

// No static instance is kept in this class; the object comes from the service locator.
std::shared_ptr<abstraction::IAdvertisingManager> AdvertisingManager::Instance() {
    return general::Services::AdvertisingManager();
}

// Replaces the time source for the whole process, which affects the interstitial delay and the
// seconds given to the cross-promo controller. Passing an empty function returns to the device
// clock.
void AdvertisingManager::UseClock(std::function<DateTime()> now) { Clock() = std::move(now); }

DateTime AdvertisingManager::Now() { return Clock() ? Clock()() : platform::DeviceClock::UtcNow(); }

// Entry point for the initialization queue. It reads the settings from the container, ties the
// queue's callbacks to the outcome of the service start and then runs Initialize.
void AdvertisingManager::InitializeService(
    general::ioc::IServiceContainer& container, std::function<void()> onCompleteCallback,
    std::function<void(IInitializableService&, InitializationStatus)> onErrorCallback) {
    const auto settings = general::ioc::GetService<abstraction::IAdvertisingManagerSettings>(container);
    // Without settings or A/B data the step fails at once. initializeRequested_ is still unset at
    // this point, so a later call with complete settings can go through.
    if (!settings || settings->abTestData().empty()) {
        if (onErrorCallback) onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    // Connected before Initialize is called, so that a status emitted while the services are being
    // started is not missed.
    queueCompletion_ = onInitialized_.Connect([this, onCompleteCallback, onErrorCallback](InitializationStatus status) {
        queueCompletion_.Disconnect();
        // Disconnecting first makes this a one-time reaction, so the queue is not told twice. None
        // counts as completion just like Success, and a status other than these and Failed calls
        // neither callback.
        if (status == InitializationStatus::None || status == InitializationStatus::Success) {
            if (onCompleteCallback) onCompleteCallback();
        } else if (status == InitializationStatus::Failed) {
            if (onErrorCallback) onErrorCallback(*this, InitializationStatus::Failed);
        }
    });
    // A repeated request has registered its callbacks above but must not run Initialize again,
    // which would add the connections, rules and placements a second time. Its callbacks wait for
    // the next status that is emitted.
    if (initializeRequested_) {
        CustomDebug::LogWarning(
            "AdvertisingManager::InitializeService: For \"AdvertisingManager\" already requested initialize!");
        return;
    }
    initializeRequested_ = true;
    Initialize(settings->adServices(), settings->advertisingInfo(), settings->abTestData(),
               settings->adAvailabilityParameters(), settings->advertisingPlacements());
}

// The order of the steps matters. A/B data is stored first, because it decides which rules and
// placements are registered. Rules come before the placements that refer to them. The services
// start last, so that their first responses find controllers, rules and placements ready.
void AdvertisingManager::Initialize(std::vector<std::shared_ptr<IAdvertisingService>> adServices,
                                    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                                    std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData,
                                    std::vector<AdAvailabilityParameter> adAvailabilityParameters,
                                    std::vector<AdPlacementModel> advertisingPlacements) {
    background_ = platform::KvApplicationStateRegister::OnApplicationEnteredBackground(
        [this](bool isEntered) { OnApplicationEnteredBackground(isEntered); });

    advertisingNecessaryInfo_ = std::move(advertisingInfo);
    if (advertisingNecessaryInfo_) {
        infoConnections_.push_back(advertisingNecessaryInfo_->onPersonalDataDeletingDetect().Connect(
            [this] { TryHideAdByModule(AdModule::Banner, nullptr); }));
        // A purchase such as a subscription or the removal of ads can forbid the banner. The check
        // goes through the default placement, so the rules stay in one place.
        infoConnections_.push_back(advertisingNecessaryInfo_->onPurchasesListUpdate().Connect([this] {
            if (!IsAdModuleByPlacementAvailable(AdModule::Banner, Str(Placement::DefaultPlacement), nullptr)) {
                TryHideAdByModule(AdModule::Banner, nullptr);
            }
        }));
        // A new level can satisfy the minimum level rule, so the banner is requested again. This
        // also sets isNeedShowBanner_.
        infoConnections_.push_back(advertisingNecessaryInfo_->onPlayerLevelUpdate().Connect(
            [this](std::int32_t) { TryShowAdByModule(AdModule::Banner, Str(Placement::DefaultPlacement), nullptr); }));
    }

    std::map<std::string, abstraction::AbTestRvSettings> rewards;
    // One object may implement several of these interfaces, so the casts are tested one after
    // another without else. Where several entries provide the same interface, the last one is
    // kept.
    for (const auto& data : abTestData) {
        if (!data) continue;
        if (auto gameState = std::dynamic_pointer_cast<IInterstitialForGameStateAbTestData>(data)) {
            interstitialForGameStateAbTestData_ = gameState;
        }
        if (auto placements = std::dynamic_pointer_cast<IInterstitialForPlacementsAbTestData>(data)) {
            interstitialForPlacementsAbTestData_ = placements;
        }
        if (auto inGame = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(data))
            inGameAdvertisingAbTestData_ = inGame;
        if (auto reward = std::dynamic_pointer_cast<abstraction::IAbTestRewardSettingsData>(data)) {
            // emplace works the other way round from the pointers above: if a placement name
            // occurs twice, the first settings stay.
            for (const auto& entry : reward->GetRewardsSettings())
                rewards.emplace(entry.PlacementName, entry.RvSettings);
        }
        if (auto crossPromo = std::dynamic_pointer_cast<abstraction::ICrossPromoAdvertisingAbTestData>(data)) {
            crossPromoAdvertisingAbTestData_ = crossPromo;
        }
    }
    // Created even when there are no rewards. GetPlacementSettings uses the presence of this
    // object as the sign that Initialize has run.
    adsRewardedVideoPlacementsController_.emplace(std::move(rewards));

    std::vector<std::shared_ptr<IAdvertisingService>> supported;
    // Null entries and services for other platforms are dropped here, so the controllers and the
    // initializer work on the same filtered list.
    std::copy_if(adServices.begin(), adServices.end(), std::back_inserter(supported),
                 [](const auto& service) { return service && service->isSupportedByCurrentPlatform(); });
    InitializeControllers(supported);

    FillPreDefinedAvailabilityParameters();
    FillCustomAdAvailabilityParameters(adAvailabilityParameters);
    FillPreDefinedPlacements();
    FillCustomPlacements(advertisingPlacements);

    // Copies the pointers into a vector of the base interface, because vectors of different
    // pointer types do not convert. Both vectors share ownership of the same services.
    const std::vector<std::shared_ptr<general::services_initialization::IInitializable>> initializables(
        supported.begin(), supported.end());
    ServicesInitializer::Initialize(initializables);
}

// Required data: a missing value throws, which the rules that call this rely on instead of testing
// for null. The cross-promo and necessary info getters below work the same way.
const IInGameAdvertisingAbTestData& AdvertisingManager::InGameAdvertisingAbTestData() const {
    if (!inGameAdvertisingAbTestData_) throw std::logic_error("Empty value for inGameAdvertisingAbTestData.");
    return *inGameAdvertisingAbTestData_;
}

const abstraction::ICrossPromoAdvertisingAbTestData& AdvertisingManager::CrossPromoAdvertisingAbTestData() const {
    if (!crossPromoAdvertisingAbTestData_) throw std::logic_error("Empty value for advertisingAbTestData.");
    return *crossPromoAdvertisingAbTestData_;
}

IAdvertisingNecessaryInfo& AdvertisingManager::AdvertisingNecessaryInfo() const {
    if (!advertisingNecessaryInfo_) {
        throw std::logic_error("Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    }
    return *advertisingNecessaryInfo_;
}

// Optional data: a missing value is logged and returned as nullptr. Callers must test it or, like
// the rules below, be registered just when the data exists. The game state getter follows the same
// rule.
const IInterstitialForPlacementsAbTestData* AdvertisingManager::InterstitialForPlacementsAbTestData() const {
    if (!interstitialForPlacementsAbTestData_) {
        CustomDebug::LogWarning("Optional Interstitial Necessity Ab Test Data For Placements is not initialized.");
    }
    return interstitialForPlacementsAbTestData_.get();
}

const IInterstitialForGameStateAbTestData* AdvertisingManager::InterstitialForGameStateAbTestData() const {
    if (!interstitialForGameStateAbTestData_) {
        CustomDebug::LogWarning("Optional Interstitial Necessity Ab Test Data For Game State is not initialized.");
    }
    return interstitialForGameStateAbTestData_.get();
}

// One second is 10,000,000 ticks, and the delay is compared in seconds. If 450,000,000 ticks have
// passed, that is 45 seconds: a delay of 30 or 45 has ended, one of 60 has not. The start time is
// set in ControllerOnAdHide.
bool AdvertisingManager::IsInterstitialDelayEnded() const {
    const double since = static_cast<double>(Now().ticks() - lastInterstitialShowDateTime_.ticks()) / 1e7;
    return since >= InGameAdvertisingAbTestData().delayBetweenInterstitials();
}

float AdvertisingManager::InactivityTime() const {
    const auto* timer = general::InactivityTimer::InstanceIfExist();
    // Without a timer the time counts as 0, so a positive inactivity delay is not reached. The
    // timer is not created by asking for it.
    return timer ? timer->InactivityTime() : 0.0f;
}

// The placement must exist before its rules are evaluated. This is more than a query: one of those
// rules refreshes the daily cross-promo data.
bool AdvertisingManager::IsCrossPromoAvailable() {
    return adPlacementsController_.GetPlacement(AdModule::Interstitial, Str(Placement::DefaultCrossPromoPlacement)) &&
           adPlacementsController_.IsAdModuleByPlacementAvailable(AdModule::Interstitial,
                                                                  Str(Placement::DefaultCrossPromoPlacement));
}

// Wraps a check without arguments into the form the library expects and drops the placement name.
// The check runs at each evaluation, so what it captures has to live as long as the library.
void AdvertisingManager::AddRule(AdModule module, std::string_view name, std::int32_t priority,
                                 std::function<bool()> check) {
    availabilityParametersLib_.Add(AdAvailabilityParameter(
        module, Str(name), [check = std::move(check)](const std::string&) { return check(); }, priority));
}

void AdvertisingManager::AddPlacement(AdModule module, std::string_view name, std::optional<std::string_view> basedOn,
                                      std::vector<std::string_view> rules, abstraction::PlacementPredicate checker) {
    // The names are copied into owned strings, since the model keeps the keys as strings and not
    // as views.
    std::vector<std::string> keys(rules.begin(), rules.end());
    const AdPlacementBuilder builder(availabilityParametersLib_, adPlacementsController_);
    adPlacementsController_.AddPlacement(builder.CreatePlacementSpec(
        AdPlacementModel(module, Str(name), std::move(keys), std::move(checker),
                         basedOn ? std::optional<std::string>(Str(*basedOn)) : std::nullopt)));
}

void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    BaseAdvertisingManager::FillPreDefinedAvailabilityParameters();
    // The info object is fetched at each check instead of being captured once. If Initialize was
    // given none, the getter throws when a rule using it is evaluated, not when the rule is
    // registered.
    const auto info = [this]() -> IAdvertisingNecessaryInfo& { return AdvertisingNecessaryInfo(); };
    const auto level = [info] { return info().currentPlayerLevel(); };
    const auto placements = [this] { return InterstitialForPlacementsAbTestData(); };
    const auto gameState = [this] { return InterstitialForGameStateAbTestData(); };
    using M = AdModule;

    AddRule(M::RewardedVideo, Type::PersonalDataNotDeleted, 0, [info] { return !info().isPersonalDataDeleted(); });
    AddRule(M::Banner, Type::NoActiveSubscription, kMinPriority, [info] { return !info().isSubscriptionActive(); });
    AddRule(M::Banner, Type::NoShowingSubscription, 0, [this] { return !isSubscriptionShowing_; });
    AddRule(M::Banner, Type::NoActiveNoAds, kMinPriority, [info] { return !info().isNoAdsActive(); });
    AddRule(M::Banner, Type::PersonalDataNotDeleted, 0, [info] { return !info().isPersonalDataDeleted(); });
    // The comparison is strict: with a minimum of 5, a player at level 5 sees no banner and one at
    // level 6 does. The interstitial level rule below compares the same way.
    AddRule(M::Banner, Type::MinLevelForBannerShowing, 0,
            [this, level] { return InGameAdvertisingAbTestData().minLevelForBannerShowing() < level(); });
    // Reads the pointer directly, because the getter throws when it is empty. The offset and daily
    // limit rules below do use that getter, so they can be evaluated just when this rule holds.
    AddRule(M::Interstitial, Type::CrossPromoAbTestDataExist, kMinPriority + 2,
            [this] { return crossPromoAdvertisingAbTestData_ != nullptr; });
    // Used for its side effect and always passes. It refreshes the daily data, so the daily limit
    // rule should count after it has run.
    AddRule(M::Interstitial, Type::UpdateCrossPromoDailyData, kMinPriority + 1, [this] {
        crossPromoController_.UpdateInterstitialDailyData();
        return true;
    });
    // Counts interstitials from the first one that may be a cross-promo. With a first number of 3
    // and an offset of 2, two ads already shown give n = 0, which passes; three give 1, which does
    // not; four give 2, which passes. An offset of -1 allows each one from the third on, and 0
    // allows the third alone.
    AddRule(M::Interstitial, Type::CrossPromoPresentationOffset, 0, [this] {
        const auto& data = CrossPromoAdvertisingAbTestData();
        const std::int32_t n = interstitialTimesShown_ + 1 - data.xPromoFirstInterstitialShowNumber();
        const std::int32_t offset = data.xPromoIntersititalPresentationOffset();
        // Must come before the remainder test, since n = -2 with an offset of 2 also leaves
        // remainder 0. Likewise, the offset of 0 is handled before it could be used as a divisor.
        if (n < 0) return false;
        if (offset == -1) return true;
        if (offset == 0) return n == 0;
        return n % offset == 0;
    });
    // With a maximum of 3, the rule passes after 0, 1 or 2 shows today and refuses after the
    // third.
    AddRule(M::Interstitial, Type::CrossPromoDailyLimit, 0, [this] {
        return crossPromoController_.CountInterstitialShownPerDay() <
               CrossPromoAdvertisingAbTestData().xPromoInterstitialMaxPerDay();
    });
    AddRule(M::Interstitial, Type::NoActiveSubscription, kMinPriority,
            [info] { return !info().isSubscriptionActive(); });
    AddRule(M::Interstitial, Type::NoShowingSubscription, 0, [this] { return !isSubscriptionShowing_; });
    AddRule(M::Interstitial, Type::NoActiveNoAds, kMinPriority, [info] { return !info().isNoAdsActive(); });
    AddRule(M::Interstitial, Type::PersonalDataNotDeleted, 0, [info] { return !info().isPersonalDataDeleted(); });
    AddRule(M::Interstitial, Type::DelayBetweenInterstitials, 0, [this] { return IsInterstitialDelayEnded(); });
    AddRule(M::Interstitial, Type::MinLevelForIntestitialShowing, 0,
            [this, level] { return InGameAdvertisingAbTestData().minLevelForInterstitialShowing() < level(); });
    // The checks use the returned pointer without testing it, so they are registered just when the
    // data is present. FillPreDefinedPlacements has the same condition, which keeps placements
    // from naming rules that do not exist. The game state block below follows the same pattern.
    if (interstitialForPlacementsAbTestData_) {
        AddRule(M::Interstitial, Type::GalleryOpenInterstitialAvailable, 0,
                [placements] { return placements()->isNeedShowGalleryOpenInterstitials(); });
        AddRule(M::Interstitial, Type::GalleryCloseInterstitialAvailable, 0,
                [placements] { return placements()->isNeedShowGalleryCloseInterstitials(); });
        AddRule(M::Interstitial, Type::SettingsOpenInterstitialAvailable, 0,
                [placements] { return placements()->isNeedShowSettingsOpenInterstitials(); });
        AddRule(M::Interstitial, Type::SettingsCloseInterstitialAvailable, 0,
                [placements] { return placements()->isNeedShowSettingsCloseInterstitials(); });
        AddRule(M::Interstitial, Type::NineChestInterstitialAvailable, 0,
                [placements] { return placements()->isNeedShow9ChestInterstitial(); });
    }
    if (interstitialForGameStateAbTestData_) {
        AddRule(M::Interstitial, Type::AfterBackgroundInterstitialAvailable, 0,
                [gameState] { return gameState()->isNeedShowInterstitialAfterBackground(); });
        AddRule(M::Interstitial, Type::BeforeResultInterstitialAvailable, 0,
                [gameState] { return gameState()->isNeedShowInterstitialBeforeResult(); });
        AddRule(M::Interstitial, Type::AfterResultInterstitialAvailable, 0,
                [gameState] { return gameState()->isNeedShowInterstitialAfterResult(); });
        AddRule(M::Interstitial, Type::InGameRestartInterstitialAvailable, 0,
                [gameState] { return gameState()->isNeedShowInGameRestartInterstitial(); });
        AddRule(M::Interstitial, Type::InterstitialBetweenLevelSegmentsAvailable, 0,
                [gameState] { return gameState()->isNeedShowInterstitialAfterSegment(); });
    }
    AddRule(M::Interstitial, Type::InactivityInterstitialAvailable, 0,
            [this] { return InGameAdvertisingAbTestData().isNeedShowInactivityInterstitial(); });
    // Equality counts as ended: with a delay of 30, exactly 30 of inactivity is enough.
    AddRule(M::Interstitial, Type::DelayBetweenInactivityInterstitials, 0,
            [this] { return InactivityTime() >= InGameAdvertisingAbTestData().delayBetweenInactivityInterstitials(); });
}

void AdvertisingManager::FillPreDefinedPlacements() {
    // The base adds simple default placements first. The calls below register the default names of
    // all three modules again, this time with the game's rules.
    BaseAdvertisingManager::FillPreDefinedPlacements();
    using M = AdModule;
    const auto none = std::nullopt;
    AddPlacement(M::Banner, Placement::DefaultPlacement, none,
                 {Type::NoShowingSubscription, Type::NoActiveSubscription, Type::NoActiveNoAds,
                  Type::PersonalDataNotDeleted, Type::MinLevelForBannerShowing, Type::DefaultParameter});
    AddPlacement(M::RewardedVideo, Placement::DefaultPlacement, none,
                 {Type::PersonalDataNotDeleted, Type::DefaultParameter});
    AddPlacement(M::Interstitial, Placement::DefaultCrossPromoPlacement, none,
                 {Type::CrossPromoAbTestDataExist, Type::UpdateCrossPromoDailyData, Type::CrossPromoPresentationOffset,
                  Type::CrossPromoDailyLimit, Type::DefaultCrossPromoAvailability});
    // The checker stands in for the default parameter: the placement is open if either a
    // cross-promo or an ordinary interstitial can be shown. Requiring the default parameter would
    // block cross-promos whenever no network ad is loaded.
    AddPlacement(
        M::Interstitial, Placement::DefaultPlacementWithoutTimeAndMinLevelLimit, none,
        {Type::NoShowingSubscription, Type::NoActiveSubscription, Type::NoActiveNoAds, Type::PersonalDataNotDeleted},
        [this](const std::string& placement) { return IsCrossPromoAvailable() || IsInterstitialAvailable(placement); });
    // Adds the delay and the minimum level to the placement it is based on. Most placements below
    // build on this one, while NineChests builds on the variant without those two rules. A base is
    // added before the placements that name it.
    AddPlacement(M::Interstitial, Placement::DefaultPlacement, Placement::DefaultPlacementWithoutTimeAndMinLevelLimit,
                 {Type::DelayBetweenInterstitials, Type::MinLevelForIntestitialShowing});
    if (interstitialForPlacementsAbTestData_) {
        AddPlacement(M::Interstitial, Placement::NineChests, Placement::DefaultPlacementWithoutTimeAndMinLevelLimit,
                     {Type::NineChestInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::GalleryOpen, Placement::DefaultPlacement,
                     {Type::GalleryOpenInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::GalleryClose, Placement::DefaultPlacement,
                     {Type::GalleryCloseInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::SettingsOpen, Placement::DefaultPlacement,
                     {Type::SettingsOpenInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::SettingsClose, Placement::DefaultPlacement,
                     {Type::SettingsCloseInterstitialAvailable});
    }
    if (interstitialForGameStateAbTestData_) {
        AddPlacement(M::Interstitial, Placement::Background, Placement::DefaultPlacement,
                     {Type::AfterBackgroundInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::InGameRestart, Placement::DefaultPlacement,
                     {Type::InGameRestartInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::BeforeResult, Placement::DefaultPlacement,
                     {Type::BeforeResultInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::AfterResult, Placement::DefaultPlacement,
                     {Type::AfterResultInterstitialAvailable});
        AddPlacement(M::Interstitial, Placement::NextLevelSegment, Placement::DefaultPlacement,
                     {Type::InterstitialBetweenLevelSegmentsAvailable});
    }
    // Added without a condition, because its rules read the in-game data, which is required, and
    // not the optional data sets.
    AddPlacement(M::Interstitial, Placement::Inactivity, Placement::DefaultPlacement,
                 {Type::InactivityInterstitialAvailable, Type::DelayBetweenInactivityInterstitials});
}

// Puts two decisions ahead of the base logic for interstitials: a cross-promo takes the slot when
// one is available, and otherwise the delay between ads must have passed. Other modules go
// straight to the base.
void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                           ResultCallback callback) {
    if (module == AdModule::Interstitial && IsCrossPromoAvailable()) {
        // The requested placement must still allow an ad. If it refuses, there is no fallback to
        // an ordinary interstitial. No error callback is passed, so this refusal is not reported
        // to analytics.
        if (IsAdModuleByPlacementAvailable(AdModule::Interstitial, adShowingPlacement, nullptr)) {
            // This path bypasses ShowAdByModule, so the banner has to be hidden here as well.
            bannerController_.HideBanner(nullptr);
            crossPromoController_.ShowInterstitial(adShowingPlacement, std::move(callback));
        } else if (callback) {
            callback(AdActionResultType::NotAvailable);
        }
        return;
    }
    // Applies to each ordinary interstitial, including placements such as NineChests whose own
    // rules do not list the delay. Returning here also avoids the analytics report that the base
    // sends for a refusal.
    if (module == AdModule::Interstitial && !IsInterstitialDelayEnded()) {
        if (callback) callback(AdActionResultType::NotAvailable);
        return;
    }
    BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
}

// Throws until Initialize has run, and also when no necessary info was supplied, because the
// settings depend on the current player level.
abstraction::RewardedVideoPlacementSettings AdvertisingManager::GetPlacementSettings(const std::string& placement) {
    if (!adsRewardedVideoPlacementsController_) throw std::logic_error("Placement " + placement + " is not valid");
    return adsRewardedVideoPlacementsController_->GetPlacementSettings(placement,
                                                                       AdvertisingNecessaryInfo().currentPlayerLevel());
}

void AdvertisingManager::SetIsSubscriptionShowing(bool value) {
    if (value == isSubscriptionShowing_) return;
    // The flag must be set before UpdateBannerVisibility, since the NoShowingSubscription rule
    // reads it during that call. Interstitials read it at their next check.
    isSubscriptionShowing_ = value;
    crossPromoController_.SetSubscriptionPopupActive(value);
    UpdateBannerVisibility();
}

void AdvertisingManager::ControllerOnAdRespond(AdModule kind, std::int32_t delay, AdActionResultType result,
                                               const std::string& error, const std::string& adId,
                                               const std::string& networkName) {
    BaseAdvertisingManager::ControllerOnAdRespond(kind, delay, result, error, adId, networkName);
    if (kind == AdModule::Banner && result == AdActionResultType::Success) {
        // The base shows a loaded banner just if it was wanted. This call also sets
        // isNeedShowBanner_, so a banner appears on loading even if nothing had asked for it
        // before.
        TryShowAdByModule(AdModule::Banner, Str(Placement::DefaultPlacement), nullptr);
    }
}

void AdvertisingManager::ControllerOnAdShow(AdModule kind, AdActionResultType result, std::int32_t delay,
                                            const std::string& error, const std::string& adId,
                                            const std::string& placement) {
    BaseAdvertisingManager::ControllerOnAdShow(kind, result, delay, error, adId, placement);
    if (result != AdActionResultType::Success) return;
    // Feeds the cross-promo offset rule, so failed shows must not be counted; the result is tested
    // above for that reason.
    if (kind == AdModule::Interstitial) ++interstitialTimesShown_;
    if (kind == AdModule::Interstitial || kind == AdModule::RewardedVideo) {
        // Sent with true on a successful show and with false in ControllerOnAdHide, using the same
        // reason, so the two events form a pair.
        const abstraction::ChangeSoundStateEvent event(true, SoundReason);
        general::ioc::EventDispatcher::Dispatch(&event);
    }
}

void AdvertisingManager::ControllerOnAdHide(AdModule kind, AdActionResultType result, const std::string& error,
                                            const std::string& adId) {
    // The base call updates the banner and emits OnAdHide before the new time is stored. A
    // listener that requests an interstitial directly from that event is still measured against
    // the previous time.
    BaseAdvertisingManager::ControllerOnAdHide(kind, result, error, adId);
    if (kind != AdModule::Interstitial && kind != AdModule::RewardedVideo) return;
    // Despite its name, the field holds the time an ad was closed, and rewarded videos set it too.
    // An interstitial therefore also has to wait after a rewarded video, and the length of the ad
    // does not shorten the delay.
    lastInterstitialShowDateTime_ = Now();
    const abstraction::ChangeSoundStateEvent event(false, SoundReason);
    general::ioc::EventDispatcher::Dispatch(&event);
}

void AdvertisingManager::ControllerOnAdClick(AdModule kind, const std::string& adId, const std::string& placement) {
    BaseAdvertisingManager::ControllerOnAdClick(kind, adId, placement);
}

// Acts on the return to the foreground, when isEntered is false. The show goes through the
// scheduler with zero delay instead of running inside the platform callback, and this is passed as
// the target so that the destructor can cancel it.
void AdvertisingManager::OnApplicationEnteredBackground(bool isEntered) {
    if (isEntered) return;
    general::Scheduler::Instance()->CallMethodWithDelay(this, general::SchedulerAction([this] {
                                                            TryShowAdByModule(AdModule::Interstitial,
                                                                              Str(Placement::Background), nullptr);
                                                        }),
                                                        0.0f, true);
}

// Meant to be called once: each call adds another connection, so OnInactivityTick would run
// several times per update. The condition belongs to the shared timer, and a new one replaces the
// old.
void AdvertisingManager::CreateInactivityTimer(std::function<bool()> checkCondition) {
    auto* timer = general::InactivityTimer::Instance();
    if (!timer) return;
    inactivityConnections_.push_back(timer->OnUpdateInactivityTimer.Connect([this] { OnInactivityTick(); }));
    timer->UpdateTimerCondition = std::move(checkCondition);
}

void AdvertisingManager::OnInactivityTick() {
    const std::string placement(Placement::Inactivity);
    // Checked before the show attempt because that attempt calls the callback on refusal too,
    // which would reset the timer. While the delay has not been reached, the time must go on
    // growing.
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, placement, nullptr)) return;
    TryShowAdByModule(AdModule::Interstitial, placement, [](AdActionResultType) {
        // The reset does not depend on the result, so after a failed attempt the full inactivity
        // delay has to pass again. The timer is looked up anew, as it may be gone by the time the
        // callback runs.
        if (auto* timer = general::InactivityTimer::InstanceIfExist()) timer->ResetInactivityTimer();
    });
}

}  // namespace modules::advertising
