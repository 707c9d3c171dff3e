#pragma once

#include <memory>
#include <optional>

#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"

namespace modules::general {

// The module framework's one process-wide container and the short ways of registering in it and finding in it. The
// modules and the game reach each other's services through here. The container lives until the process ends and is
// never disposed.
class Services {
public:
    static ioc::ServiceContainer& Container();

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
        builder.SetImplementationInstance(std::move(instance)).template BindTo<TInterface>(ioc::ServiceBindingOptions::None);
        return builder;
    }
    // Nothing when the instance is not a TService.
    template <class TInterface, class TService>
        requires(!std::is_same_v<TInterface, TService>)
    static std::optional<ioc::TypedServiceFluentDescriptor<TService>> CreateService(std::shared_ptr<TInterface> instance) {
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
        requires(!std::is_same_v<TInterface, TService>)
    static void CreateServiceSingleton(std::shared_ptr<TInterface> instance) {
        if (auto builder = CreateService<TInterface, TService>(std::move(instance))) builder->AsSingleton();
    }
};

}  // namespace modules::general
