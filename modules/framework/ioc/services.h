#pragma once

#include <memory>
#include <optional>

#include "modules/framework/ioc/engine_fluent_descriptor.h"
#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"

namespace modules::general {

class IStatisticsManager;

namespace abstraction {
class IAdvertisingManager;
class IAbTestService;
class IAdvertisingManagerSettings;
class IAtTrackingManager;
class IAnalyticsManager;
class IAnalyticsProcessor;
class IAnalyticsManagerSettings;
class INotificationManager;
class IPrivacyManager;
class IPrivacyPopupContentTexts;
class ISystemPopupService;
class IEventsSamplingService;
namespace in_app_purchase {
class IStoreManager;
}
}  // namespace abstraction

// The module framework's one process-wide container and the short ways of registering in it and finding in it. The
// modules and the game reach each other's services through here. The container itself lives until the process ends
// and is never disposed; what it holds is emptied at the end of each game.
class Services {
public:
    static ioc::ServiceContainer& Container();
    // Back to an empty container whose short getters below have found nothing yet, as at the process's start: the
    // services of a game that ends go with it, so that the next game of the process makes its own.
    static void Reset();
    // Has `forget` called by each Reset from now on: a module that keeps a service found here outside the container
    // (its process-wide instance) lets go of it with the container.
    static void ForgetOnReset(void (*forget)());

    template <class T>
    static std::shared_ptr<T> GetService() {
        return ioc::GetService<T>(Container());
    }
    template <class T>
    static std::shared_ptr<T> GetRequiredService() {
        return ioc::GetRequiredService<T>(Container());
    }

    // TService bound to TInterface, not yet registered.
    template <class TInterface, class TService>
    static ioc::TypedServiceFluentDescriptor<TService> CreateService() {
        auto builder = ioc::CreateService<TService>(Container());
        builder.template BindTo<TInterface>(ioc::ServiceBindingOptions::None);
        return builder;
    }
    template <class TInterface, class TService>
    static ioc::TypedServiceFluentDescriptor<TService> CreateService(std::shared_ptr<TService> instance) {
        auto builder = ioc::CreateService<TService>(Container());
        builder.SetImplementationInstance(std::move(instance))
            .template BindTo<TInterface>(ioc::ServiceBindingOptions::None);
        return builder;
    }
    // Nothing when the instance is not a TService.
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static std::optional<
        ioc::TypedServiceFluentDescriptor<TService>> CreateService(std::shared_ptr<TInterface> instance) {
        auto service = ioc::Object(std::move(instance)).template As<TService>();
        if (!service) return std::nullopt;
        return CreateService<TInterface, TService>(std::move(service));
    }

    template <class TInterface, class TService>
    static void CreateServiceScoped() {
        CreateService<TInterface, TService>().AsScoped();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton() {
        CreateService<TInterface, TService>().AsSingleton();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton(std::shared_ptr<TService> instance) {
        CreateService<TInterface, TService>(std::move(instance)).AsSingleton();
    }
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static void CreateServiceSingleton(
        std::shared_ptr<TInterface> instance) {
        if (auto builder = CreateService<TInterface, TService>(std::move(instance))) builder->AsSingleton();
    }

    template <class T>
    static ioc::EngineFluentDescriptor<T> CreateEngineService() {
        return ioc::CreateEngineService<T>(Container());
    }
    // The given instance itself, bound to TInterface, not yet registered.
    template <class TInterface, class TService>
    static ioc::EngineFluentDescriptor<TService> CreateEngineService(std::shared_ptr<TService> instance) {
        auto builder = ioc::CreateEngineService<TService>(Container());
        builder.template BindTo<TInterface>(ioc::ServiceBindingOptions::None)
            .SetInstantiateOnDemand(false)
            .SetImplementationInstance(std::move(instance))
            .SetUseInstance();
        return builder;
    }

    // The module contracts, each looked up on first use and kept for the process once found (null until then).
    static std::shared_ptr<abstraction::IAdvertisingManager> AdvertisingManager();
    static std::shared_ptr<abstraction::IAbTestService> AbTestService();
    static std::shared_ptr<abstraction::IAdvertisingManagerSettings> AdvertisingManagerSettings();
    static std::shared_ptr<IStatisticsManager> StatisticsManager();
    static std::shared_ptr<abstraction::IAtTrackingManager> AtTrackingManager();
    static std::shared_ptr<abstraction::IAnalyticsManager> AnalyticsManager();
    static std::shared_ptr<abstraction::IAnalyticsProcessor> AnalyticsProcessor();
    static std::shared_ptr<abstraction::IAnalyticsManagerSettings> AnalyticsManagerSettings();
    static std::shared_ptr<abstraction::INotificationManager> NotificationManager();
    static std::shared_ptr<abstraction::IPrivacyManager> PrivacyManager();
    static std::shared_ptr<abstraction::IPrivacyPopupContentTexts> PrivacyPopupContentTexts();
    static std::shared_ptr<abstraction::ISystemPopupService> SystemPopupService();
    static std::shared_ptr<abstraction::IEventsSamplingService> EventsSamplingService();
    static std::shared_ptr<abstraction::in_app_purchase::IStoreManager> StoreManager();
};

}  // namespace modules::general
