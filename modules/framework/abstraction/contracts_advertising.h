#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/startup/initializable.h"

// The contracts of the advertising module and of the game's side of it.
namespace modules::general::abstraction {

using services_initialization::IInitializable;
using services_initialization::InitializationStatus;

// A manager that reports once when it has finished initialising.
class IInitializationResultNotifier {
public:
    virtual ~IInitializationResultNotifier() = default;
    virtual engine::Signal<InitializationStatus>& onInitialized() = 0;
};

class IAdvertisingService;

// The events of one kind of ad of one ad network: each names the network and the kind first. Delays are whole
// milliseconds or seconds as the network reports them, passed on unchanged.
class IEventAds {
public:
    virtual ~IEventAds() = default;
    virtual AdModule adModule() const = 0;

    // Impression JSON, ad id, revenue.
    virtual engine::Signal<IAdvertisingService&, AdModule, const std::string&, const std::string&, float>&
    onImpressionDataReceive() = 0;
    // Ad id.
    virtual engine::Signal<IAdvertisingService&, AdModule, const std::string&>& onAdRequested() = 0;
    // Delay, result, error, ad id, network name.
    virtual engine::Signal<IAdvertisingService&, AdModule, std::int32_t, AdActionResultType, const std::string&,
                           const std::string&, const std::string&>&
    onAdRespond() = 0;
    // Result, delay, error, ad id.
    virtual engine::Signal<IAdvertisingService&, AdModule, AdActionResultType, std::int32_t, const std::string&,
                           const std::string&>&
    onAdShow() = 0;
    // Result, error, ad id.
    virtual engine::Signal<IAdvertisingService&, AdModule, AdActionResultType, const std::string&, const std::string&>&
    onAdHide() = 0;
    // Ad id.
    virtual engine::Signal<IAdvertisingService&, AdModule, const std::string&>& onAdClick() = 0;
    // Delay, ad id.
    virtual engine::Signal<IAdvertisingService&, AdModule, std::int32_t, const std::string&>& onAdExpire() = 0;
};

// One ad network behind the ad manager.
class IAdvertisingService : public virtual IInitializable {
public:
    virtual bool isSupportedByCurrentPlatform() const = 0;
    virtual std::string serviceName() const = 0;
    // Its implementors, one per kind of ad at most; listed before the network is initialised.
    virtual std::vector<std::shared_ptr<IEventAds>> supportedAdsModules() const = 0;
};

// What the ad module needs to know of the game: subscriptions, purchases, deleted data and the player's level.
class IAdvertisingNecessaryInfo {
public:
    virtual ~IAdvertisingNecessaryInfo() = default;
    virtual bool isSubscriptionActive() const = 0;
    virtual bool isNoAdsActive() const = 0;
    virtual engine::Signal<>& onPurchasesListUpdate() = 0;
    virtual bool isPersonalDataDeleted() const = 0;
    virtual engine::Signal<>& onPersonalDataDeletingDetect() = 0;
    virtual std::int32_t currentPlayerLevel() const = 0;
    virtual engine::Signal<std::int32_t>& onPlayerLevelUpdate() = 0;
};

class IAdvertisingManager : public virtual IInitializationResultNotifier {
public:
    using ResultCallback = std::function<void(AdActionResultType)>;

    virtual engine::Signal<AdModule, AdActionResultType>& onAdRespond() = 0;
    virtual engine::Signal<AdModule, AdActionResultType>& onAdShow() = 0;
    virtual engine::Signal<AdModule, AdActionResultType>& onAdHide() = 0;
    virtual engine::Signal<AdModule>& onAdClick() = 0;
    virtual void Initialize(std::vector<std::shared_ptr<IAdvertisingService>> adServices,
                            std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                            std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData,
                            std::vector<AdAvailabilityParameter> adAvailabilityParameters,
                            std::vector<AdPlacementModel> advertisingPlacements) = 0;
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) = 0;
    virtual void TryHideAdByModule(AdModule module, ResultCallback callback) = 0;
    virtual bool IsAdModuleByPlacementAvailable(
        AdModule module, const std::string& placementName,
        std::function<void(AdModule, const std::string&, const std::string&)> callback) = 0;
    virtual RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) = 0;
    virtual void LockAd(AdModule adModule, const std::string& reason) = 0;
    virtual void UnlockAd(AdModule adModule, const std::string& reason) = 0;
    virtual bool isSubscriptionShowing() const = 0;
    virtual void SetIsSubscriptionShowing(bool value) = 0;
    // One of its ad networks, by class.
    virtual std::shared_ptr<IAdvertisingService> GetService(ioc::Type type) = 0;
    template <class T>
    std::shared_ptr<T> GetService() {
        return std::dynamic_pointer_cast<T>(GetService(ioc::TypeOf<T>()));
    }
    virtual bool isFullScreenAdShowing() const = 0;
    virtual bool initializeRequested() const = 0;
    virtual void CreateInactivityTimer(std::function<bool()> checkCondition) = 0;

    static void Describe(engine::TypeBuilder<IAdvertisingManager>& type) {
        type.Name("Modules.General.Abstraction.IAdvertisingManager");
    }
};

// What the game registers before start-up for the ad manager to initialise with.
class IAdvertisingManagerSettings {
public:
    virtual ~IAdvertisingManagerSettings() = default;
    virtual std::vector<std::shared_ptr<IAdvertisingService>> adServices() const = 0;
    virtual void SetAdServices(std::vector<std::shared_ptr<IAdvertisingService>> value) = 0;
    virtual std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo() const = 0;
    virtual void SetAdvertisingInfo(std::shared_ptr<IAdvertisingNecessaryInfo> value) = 0;
    virtual std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData() const = 0;
    virtual void SetAbTestData(std::vector<std::shared_ptr<IAdvertisingAbTestData>> value) = 0;
    virtual std::vector<AdAvailabilityParameter> adAvailabilityParameters() const = 0;
    virtual void SetAdAvailabilityParameters(std::vector<AdAvailabilityParameter> value) = 0;
    virtual std::vector<AdPlacementModel> advertisingPlacements() const = 0;
    virtual void SetAdvertisingPlacements(std::vector<AdPlacementModel> value) = 0;
    virtual bool shouldSendMarketingOptimizationEvents() const = 0;
    virtual void SetShouldSendMarketingOptimizationEvents(bool value) = 0;

    static void Describe(engine::TypeBuilder<IAdvertisingManagerSettings>& type) {
        type.Name("Modules.General.Abstraction.IAdvertisingManagerSettings");
    }
};

}  // namespace modules::general::abstraction
