#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "modules/framework/ioc/object.h"
#include "modules/framework/ioc/service_descriptor.h"

namespace modules::general::ioc {

// Anything that hands out services by the abstraction asked for: a container, or one of its scopes.
class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    // The service registered last for `type`, every service bound to the element type when `type` is a
    // ServiceList, or null.
    virtual Object GetService(Type type) = 0;
    // Every service bound to `elementType`, in registration order, or none when there is none: the list lookup for
    // an element type that is known only at run time.
    virtual std::optional<std::vector<Object>> GetServices(Type elementType) = 0;

    static void Describe(engine::TypeBuilder<IServiceProvider>& type) { type.Name("IServiceProvider"); }
};

class IServiceScope;

class IServiceScopeFactory {
public:
    virtual ~IServiceScopeFactory() = default;
    virtual std::shared_ptr<IServiceScope> CreateScope() = 0;

    static void Describe(engine::TypeBuilder<IServiceScopeFactory>& type) {
        type.Name("Modules.General.Ioc.IServiceScopeFactory");
    }
};

// A registry of services that resolves them with their constructor dependencies and owns what it created.
class IServiceContainer : public IServiceProvider, public IServiceScopeFactory, public IDisposable {
public:
    virtual std::size_t count() = 0;
    virtual void AddService(const IServiceDescriptor& descriptor) = 0;
    virtual bool RemoveService(const IServiceDescriptor& descriptor) = 0;

    static void Describe(engine::TypeBuilder<IServiceContainer>& type) {
        type.Name("Modules.General.Ioc.IServiceContainer")
            .Base<IServiceProvider>()
            .Base<IServiceScopeFactory>()
            .Base<IDisposable>();
    }
};

// A child of a container with its own scoped instances and disposables; the singletons are shared.
class IServiceScope : public IServiceProvider, public IDisposable {
public:
    virtual IServiceContainer& serviceContainer() = 0;

    static void Describe(engine::TypeBuilder<IServiceScope>& type) {
        type.Name("Modules.General.Ioc.IServiceScope").Base<IServiceProvider>().Base<IDisposable>();
    }
};

enum class ServiceContainerMode { RuntimeMultiThread = 0 };

struct ServiceContainerOptions {
    ServiceContainerMode mode = ServiceContainerMode::RuntimeMultiThread;
    // Whether scopes also dispose the disposable transient instances they made.
    bool captureDisposableTransientServices = false;
    // Whether a constructor whose parameters are not all registered may still be called, with null for them.
    bool allowToInjectDefaults = false;

    static const ServiceContainerOptions& Default();
};

}  // namespace modules::general::ioc
