#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/startup/initializable_service.h"
#include "modules/framework/startup/services_initializer.h"

namespace modules::analytics {

namespace abstraction = general::abstraction;
namespace ioc = general::ioc;

// The analytics back ends that the game registers, in the order it lists them.
class AnalyticsManagerSettings final : public abstraction::IAnalyticsManagerSettings {
public:
    explicit AnalyticsManagerSettings(std::vector<std::shared_ptr<abstraction::IAnalyticsService>> services)
        : services_(std::move(services)) {}
    std::vector<std::shared_ptr<abstraction::IAnalyticsService>> services() const override { return services_; }

    static void Describe(engine::TypeBuilder<AnalyticsManagerSettings>& type);

private:
    std::vector<std::shared_ptr<abstraction::IAnalyticsService>> services_;
};

// The device's own small store outside the settings store, where the installation's identity is kept so that
// clearing the game's settings does not make a new installation of it.
struct InstallStorage {
    std::function<std::string(const std::string& key)> get;
    std::function<bool(const std::string& key, const std::string& value)> set;
};

// Owns the analytics back ends: gives each the installation's identity and the device id, starts them together,
// keeps those that came up and passes every event, conversion, impression and user property on to them, leaving out
// each pair of back end and event name that sampling blocks. It is reachable in the module locator only once its
// back ends have reported, so until then the analytics manager holds what is reported.
class AnalyticsProcessor final : public general::services_initialization::ServicesInitializer,
                                 public abstraction::IAnalyticsProcessor,
                                 public general::initialization_queue::IInitializableService {
public:
    static constexpr std::string_view InstallUidKey = "kc_uid";
    static constexpr std::string_view InstallDateKey = "kc_install_date";

    using SamplingLookup = std::function<std::shared_ptr<abstraction::IEventsSamplingService>()>;

    // Over the locator's sampling service and the device's persistent storage.
    AnalyticsProcessor();
    AnalyticsProcessor(InstallStorage installStorage, SamplingLookup sampling);
    ~AnalyticsProcessor() override;

    engine::Signal<general::services_initialization::InitializationStatus>& onInitialized() override {
        return onInitialized_;
    }

    void Initialize(std::vector<std::shared_ptr<abstraction::IAnalyticsService>> analyticsServices) override;
    // Null, with a warning, when no back end of that type is up.
    std::shared_ptr<abstraction::IAnalyticsService> GetService(ioc::Type type) override;
    template <class T>
    std::shared_ptr<T> GetService() {
        return std::dynamic_pointer_cast<T>(GetService(ioc::TypeOf<T>()));
    }
    bool HasService(ioc::Type type) override;
    template <class T>
    bool HasService() {
        return HasService(ioc::TypeOf<T>());
    }

    void SendEvent(const std::string& eventName, const abstraction::EventParameters& parameters) override;
    void SendEvent(ioc::Type type, const std::string& eventName,
                   const abstraction::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const abstraction::ConversionParameters& parameters) override;
    void SendConversionEvent(ioc::Type type, const std::string& eventName,
                             const abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue, const std::string& sessionId) override;
    void SendImpressionEvent(ioc::Type type, const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue, const std::string& sessionId) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(ioc::Type type, const std::string& propertyName, const std::string& propertyValue) override;

    void InitializeService(
        ioc::IServiceContainer& container, std::function<void()> onCompleteCallback,
        std::function<void(IInitializableService&, general::initialization_queue::InitializationStatus)>
            onErrorCallback) override;

    // The installation's identity, made and stored anew unless both halves are stored.
    abstraction::InstallData GetInstallData();
    // The back ends that are up, in the order in which they reported.
    const std::vector<std::pair<ioc::Type, std::shared_ptr<abstraction::IAnalyticsService>>>&
    availableAnalyticsServices() const {
        return availableAnalyticsServices_;
    }

    // The type of a back end's class, under which typed calls and sampling find it.
    static ioc::Type BackEndType(const abstraction::IAnalyticsService& service);

    static void Describe(engine::TypeBuilder<AnalyticsProcessor>& type);

protected:
    void AfterInitializationCallback(general::services_initialization::InitializationStatus status) override;
    void AvailableServicesOnCollectionChanged(
        const general::services_initialization::AvailableServicesChange& change) override;

private:
    bool IsEventSendingAvailable(ioc::Type type, const std::string& eventName);
    std::shared_ptr<abstraction::IAnalyticsService> Find(ioc::Type type) const;
    template <class Send>
    void ForEachAllowed(const std::string& eventName, Send send);
    template <class Send>
    void Typed(ioc::Type type, const std::string& eventName, std::string_view failure, Send send);

    InstallStorage installStorage_;
    SamplingLookup sampling_;
    std::shared_ptr<abstraction::IEventsSamplingService> eventsSamplingService_;
    std::vector<std::pair<ioc::Type, std::shared_ptr<abstraction::IAnalyticsService>>> availableAnalyticsServices_;
    engine::Signal<general::services_initialization::InitializationStatus> onInitialized_;
    engine::Connection forwardInitialized_;
    engine::Connection queueCompletion_;
};

}  // namespace modules::analytics
