/*
 * Offers the game one object for showing, hiding, locking and checking ads, built in two layers.
 * The base class owns the controllers, the placement rules and the public signals, and takes
 * controller events in four protected virtual handlers. The final class overrides those handlers,
 * the rule-filling hooks and the show entry, and joins the base to the IAdvertisingManager
 * interface, mostly by forwarding, so both routes reach the same state. Initialize hands over the
 * networks, player information, A/B data, rules and placements together.
 */
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/advertising/ads/ad_analytics_tracker.h"
#include "modules/advertising/ads/ad_placements.h"
#include "modules/advertising/ads/advertising_controllers.h"
#include "modules/advertising/ads/advertising_settings.h"
#include "modules/framework/startup/initializable_service.h"
#include "modules/framework/startup/services_initializer.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::advertising {

using DateTime = general::DateTime;
using general::services_initialization::InitializationStatus;
using PlacementErrorCallback = std::function<void(AdModule, const std::string&, const std::string&)>;

// The machinery of the ad manager that does not depend on the game's rules: the controllers of each kind, the
// placements and their rules, locks, the banner that hides while a full-screen ad plays, and the ready networks.
class BaseAdvertisingManager : public general::services_initialization::ServicesInitializer {
public:
    BaseAdvertisingManager();
    ~BaseAdvertisingManager() override;

    // AdvertisingManager returns references to these same objects from onAdRespond(), onAdShow()
    // and the like, so a listener that connects through the interface and one that connects here
    // hear the same emissions. The arguments carry the kind of ad but neither the placement nor
    // the error text.
    engine::Signal<AdModule, AdActionResultType> OnAdRespond;
    engine::Signal<AdModule, AdActionResultType> OnAdShow;
    engine::Signal<AdModule, AdActionResultType> OnAdHide;
    engine::Signal<AdModule> OnAdClick;

    virtual bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                                PlacementErrorCallback callback);
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback);
    virtual void TryHideAdByModule(AdModule module, ResultCallback callback);
    // The reasons are kept as a list for each kind, so different parts of the game can hold the
    // same kind locked at once. Give UnlockAd the same text that was given to LockAd.
    virtual void LockAd(AdModule adModule, const std::string& reason);
    virtual void UnlockAd(AdModule adModule, const std::string& reason);
    virtual bool IsFullScreenAdShowing() const;
    // Asks the controller and does not consult isNeedShowBanner_, which is separate state.
    bool IsBannerShowing() const { return bannerController_.isShowing(); }
    // A ready ad network by class, or null.
    std::shared_ptr<IAdvertisingService> GetService(general::ioc::Type type);

    bool IsRewardedVideoAvailable(const std::string& placementName);
    bool IsInterstitialAvailable(const std::string& placementName);
    bool IsBannerAvailable(const std::string& placementName);
    virtual bool IsCrossPromoInterstitialAvailable(const std::string& placementName);

    // The text of the last failed load of a kind; empty after a successful one.
    const std::map<AdModule, std::string>& lastAdRequestErrors() const { return lastAdRequestErrors_; }
    const AdPlacementsController& adPlacementsController() const { return adPlacementsController_; }
    // Unlike the two getters above, this one gives write access: callers work on the manager's own
    // tracker, and the reference must not outlive the manager.
    AdAnalyticsTracker& analyticsTracker() { return analyticsTracker_; }

protected:
    void AvailableServicesOnCollectionChanged(
        const general::services_initialization::AvailableServicesChange& change) override;

    // This hook and the next are virtual so that a derived manager can supply its own rules and
    // placements. They must not be relied on from the base constructor: at that point a virtual
    // call still runs the base version, and the derived entries would be left out.
    virtual void FillPreDefinedAvailabilityParameters();
    virtual void FillPreDefinedPlacements();
    void FillCustomAdAvailabilityParameters(const std::vector<AdAvailabilityParameter>& adAvailabilityParameters);
    void FillCustomPlacements(const std::vector<AdPlacementModel>& advertisingPlacements);
    void InitializeControllers(const std::vector<std::shared_ptr<IAdvertisingService>>& services);

    // Protected, so outside code has to go through the public TryShowAdByModule.
    virtual void ShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback);
    void UpdateBannerVisibility(const std::string& adShowingPlacement, ResultCallback callback);
    // Evaluates the banner again for the placement its controller already holds. The callback is
    // empty, and calling an empty std::function throws, so the two-argument overload has to test
    // the callback before using it.
    void UpdateBannerVisibility() { UpdateBannerVisibility(bannerController_.advertisingPlacement(), nullptr); }
    void CheckAdShowByError(AdModule module, const std::string& placement, const std::string& errorDescription);
    std::string GetAdShowError(AdModule module, const std::string& placementName);
    bool IsNetworkReachable() const;
    bool IsLocked(AdModule module) const;

    // The delay comes before the result here but after it in ControllerOnAdShow; keep the two
    // orders apart when forwarding or overriding.
    virtual void ControllerOnAdRespond(AdModule kind, std::int32_t delay, AdActionResultType result,
                                       const std::string& error, const std::string& adId,
                                       const std::string& networkName);
    virtual void ControllerOnAdShow(AdModule kind, AdActionResultType result, std::int32_t delay,
                                    const std::string& error, const std::string& adId, const std::string& placement);
    // Receives no placement, unlike the show and click handlers, so code that needs one here has
    // to have remembered it earlier.
    virtual void ControllerOnAdHide(AdModule kind, AdActionResultType result, const std::string& error,
                                    const std::string& adId);
    virtual void ControllerOnAdClick(AdModule kind, const std::string& adId, const std::string& placement);

    // Members are built in the order they are declared and destroyed in reverse, so the rules,
    // placements and tracker exist before the four controllers and outlive them. Keep that in mind
    // before reordering.
    AdAvailabilityParametersLib availabilityParametersLib_;
    AdPlacementsController adPlacementsController_;
    AdAnalyticsTracker analyticsTracker_;
    InterstitialController interstitialController_;
    RewardedVideoController rewardedVideoController_;
    BannerController bannerController_;
    CrossPromoController crossPromoController_;
    // The class of the network is the key, so the map holds at most one network of each class. The
    // shared pointer keeps a network alive while it is listed here.
    std::map<general::ioc::Type, std::shared_ptr<IAdvertisingService>> availableAdvertisingServices_;
    bool isNeedShowBanner_ = false;
    // A kind that was never locked may have no entry at all. IsLocked is const, so it cannot use
    // operator[] and has to treat a missing kind as a case of its own.
    std::map<AdModule, std::vector<std::string>> lockAdReasons_;
    std::map<AdModule, std::string> lastAdRequestErrors_;

private:
    void SendAdAvailabilityCheckByModule(AdModule module, const std::string& placement, const std::string& reason);
    // Declared after the controllers, so these connections are destroyed while the controllers
    // still exist.
    std::vector<engine::Connection> controllerConnections_;
};

// The one object through which the game asks for ads. On top of the base it knows the player (subscription, no-ads,
// level) and the A/B data, keeps interstitials apart by a delay, runs cross-promotion, and shows interstitials of its
// own when the game comes back from the background and when the player has been idle.
class AdvertisingManager final : public BaseAdvertisingManager,
                                 public abstraction::IAdvertisingManager,
                                 public general::initialization_queue::IInitializableService {
public:
    static constexpr const char* SoundReason = "AdvertisingManager";

    AdvertisingManager();
    ~AdvertisingManager() override;

    // The registered manager, kept once found; null until the start-up queue has brought it up.
    static std::shared_ptr<abstraction::IAdvertisingManager> Instance();
    // The clock that the interstitial delay and the cross-promotion day read; the application may set it.
    static void UseClock(std::function<DateTime()> now);
    // Static like UseClock, so one clock serves all managers. Time rules should read this and not
    // the system clock, or a clock set by the application would have no effect on them.
    static DateTime Now();

    engine::Signal<InitializationStatus>& onInitialized() override { return onInitialized_; }
    engine::Signal<AdModule, AdActionResultType>& onAdRespond() override { return OnAdRespond; }
    engine::Signal<AdModule, AdActionResultType>& onAdShow() override { return OnAdShow; }
    engine::Signal<AdModule, AdActionResultType>& onAdHide() override { return OnAdHide; }
    engine::Signal<AdModule>& onAdClick() override { return OnAdClick; }

    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onCompleteCallback,
                           std::function<void(IInitializableService&, InitializationStatus)> onErrorCallback) override;
    // The arguments match the first five values of AdvertisingManagerSettings, in the same order.
    // The A/B objects arrive as one mixed list of their common base type, while the manager keeps
    // a separate typed pointer for each interface.
    void Initialize(std::vector<std::shared_ptr<IAdvertisingService>> adServices,
                    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                    std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData,
                    std::vector<AdAvailabilityParameter> adAvailabilityParameters,
                    std::vector<AdPlacementModel> advertisingPlacements) override;

    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) override;
    void TryHideAdByModule(AdModule module, ResultCallback callback) override {
        // The class name in front of the call is essential. Without it the name would resolve to
        // this override, which would call itself without end. The same holds for the other
        // forwarding methods below.
        BaseAdvertisingManager::TryHideAdByModule(module, std::move(callback));
    }
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                        PlacementErrorCallback callback) override {
        return BaseAdvertisingManager::IsAdModuleByPlacementAvailable(module, placementName, std::move(callback));
    }
    abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) override;
    void LockAd(AdModule adModule, const std::string& reason) override {
        BaseAdvertisingManager::LockAd(adModule, reason);
    }
    void UnlockAd(AdModule adModule, const std::string& reason) override {
        BaseAdvertisingManager::UnlockAd(adModule, reason);
    }
    bool isSubscriptionShowing() const override { return isSubscriptionShowing_; }
    void SetIsSubscriptionShowing(bool value) override;
    // The base method is not virtual, so this one serves calls through the interface, while a call
    // through a base reference goes straight to the base. Both give the same answer because this
    // only forwards.
    std::shared_ptr<IAdvertisingService> GetService(general::ioc::Type type) override {
        return BaseAdvertisingManager::GetService(type);
    }
    // Differs from the base method only in the case of its first letter; the base one is virtual
    // and does the work.
    bool isFullScreenAdShowing() const override { return IsFullScreenAdShowing(); }
    bool initializeRequested() const override { return initializeRequested_; }
    void CreateInactivityTimer(std::function<bool()> checkCondition) override;

    bool IsInterstitialDelayEnded() const;
    float InactivityTime() const;
    // Takes no placement and does not override the base's IsCrossPromoInterstitialAvailable, so a
    // change to one leaves the other as it was.
    bool IsCrossPromoAvailable();
    std::int32_t interstitialTimesShown() const { return interstitialTimesShown_; }

    // Throw when the object is absent.
    const IInGameAdvertisingAbTestData& InGameAdvertisingAbTestData() const;
    const abstraction::ICrossPromoAdvertisingAbTestData& CrossPromoAdvertisingAbTestData() const;
    IAdvertisingNecessaryInfo& AdvertisingNecessaryInfo() const;
    // Absent, with a warning, when the game gave none.
    const IInterstitialForPlacementsAbTestData* InterstitialForPlacementsAbTestData() const;
    // This getter and the one above return pointers, so callers must test for null before reading
    // a switch. The three that return references need no such test but can throw.
    const IInterstitialForGameStateAbTestData* InterstitialForGameStateAbTestData() const;

    static void Describe(engine::TypeBuilder<AdvertisingManager>& type);

protected:
    void FillPreDefinedAvailabilityParameters() override;
    void FillPreDefinedPlacements() override;
    // An override replaces the base handler completely. What the base does for an event happens
    // only if the override calls the base version by its qualified name, so keep such calls when
    // editing these four.
    void ControllerOnAdRespond(AdModule kind, std::int32_t delay, AdActionResultType result, const std::string& error,
                               const std::string& adId, const std::string& networkName) override;
    void ControllerOnAdShow(AdModule kind, AdActionResultType result, std::int32_t delay, const std::string& error,
                            const std::string& adId, const std::string& placement) override;
    void ControllerOnAdHide(AdModule kind, AdActionResultType result, const std::string& error,
                            const std::string& adId) override;
    void ControllerOnAdClick(AdModule kind, const std::string& adId, const std::string& placement) override;

private:
    void AddRule(AdModule module, std::string_view name, std::int32_t priority, std::function<bool()> check);
    // An absent basedOn means that no parent placement is named, which is not the same as an empty
    // name. The names are views that own no text, so anything kept beyond the call has to be
    // copied into strings. The checker may be null and must be tested before use.
    void AddPlacement(AdModule module, std::string_view name, std::optional<std::string_view> basedOn,
                      std::vector<std::string_view> rules, abstraction::PlacementPredicate checker = nullptr);
    void OnApplicationEnteredBackground(bool isEntered);
    void OnInactivityTick();

    DateTime lastInterstitialShowDateTime_;  // the earliest date: the first interstitial never waits
    // This pointer and the four A/B pointers below start null and share ownership, so once set,
    // the objects stay alive even if the game drops its own references.
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingNecessaryInfo_;
    std::shared_ptr<IInGameAdvertisingAbTestData> inGameAdvertisingAbTestData_;
    std::shared_ptr<IInterstitialForGameStateAbTestData> interstitialForGameStateAbTestData_;
    std::shared_ptr<IInterstitialForPlacementsAbTestData> interstitialForPlacementsAbTestData_;
    std::shared_ptr<abstraction::ICrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData_;
    // Optional because the controller has no default constructor: it needs its reward map when it
    // is built. Check that it holds a value before dereferencing it, since doing so while it is
    // empty is undefined behaviour.
    std::optional<AdsRewardedVideoPlacementsController> adsRewardedVideoPlacementsController_;
    std::int32_t interstitialTimesShown_ = 0;
    bool isSubscriptionShowing_ = false;
    bool initializeRequested_ = false;
    engine::Signal<InitializationStatus> onInitialized_;
    // Declared after onInitialized_, so it is destroyed first and the signal still exists at that
    // moment.
    engine::Connection forwardInitialized_;
    engine::Connection queueCompletion_;
    engine::Connection background_;
    std::vector<engine::Connection> infoConnections_;
    std::vector<engine::Connection> inactivityConnections_;
};

}  // namespace modules::advertising
