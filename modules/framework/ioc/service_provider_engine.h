#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "modules/framework/ioc/call_site.h"
#include "modules/framework/ioc/service_provider.h"

namespace modules::general::ioc {

class ServiceProviderEngine;

// One registration as the container keeps it, with the call site built on its first resolution.
class ServiceEntity {
public:
    ServiceEntity(const IServiceDescriptor& descriptor, std::uint64_t order);

    bool ContainsServiceAbstraction(Type type) const;
    // The binding for `type`, searched from the last binding backwards.
    ServiceBinding GetServiceAbstraction(Type type) const;
    bool EqualsTo(const IServiceDescriptor& descriptor) const;

    const ServiceLifetime lifetime;
    const std::vector<ServiceBinding> bindings;
    const Type implementationType;
    const Object implementationInstance;
    const ServiceFactory implementationFactory;
    const std::uint64_t order;  // registration order, for lists built after the fact

    // Built once, under `lock`, and never replaced; the plain pointer lets a repeated request skip the count.
    std::shared_ptr<const ICallSite> callSite;
    std::atomic<const ICallSite*> builtCallSite{nullptr};
    std::recursive_mutex lock;
};

// The registrations bound to one abstraction, in registration order, and the options of the binding added last.
class ServiceEntityCollection {
public:
    bool Empty() const { return !serviceEntity_ && serviceEntities_.empty(); }
    std::size_t Count() const { return serviceEntities_.empty() ? (serviceEntity_ ? 1 : 0) : serviceEntities_.size(); }
    const std::shared_ptr<ServiceEntity>& Item(std::size_t index) const;
    const std::shared_ptr<ServiceEntity>& Last() const;
    ServiceBindingOptions options() const { return serviceBindingOptions_; }

    // A copy with `entity` added under the exclusivity rule for abstraction `abstraction`.
    ServiceEntityCollection With(const std::shared_ptr<ServiceEntity>& entity, ServiceBindingOptions options,
                                 Type abstraction) const;
    ServiceEntityCollection Without(const ServiceEntity& entity) const;

private:
    std::shared_ptr<ServiceEntity> serviceEntity_;
    std::vector<std::shared_ptr<ServiceEntity>> serviceEntities_;
    ServiceBindingOptions serviceBindingOptions_ = ServiceBindingOptions::None;
};

// The types whose constructor call sites are being built in one resolution, to find dependency cycles.
class CallSiteChain {
public:
    void Add(Type type);
    void Remove(Type type) { services_.erase(type); }

private:
    std::unordered_map<Type, int> services_;
    int order_ = 0;
};

// A set of cached instances and of the disposables it created. The root scope holds the singletons.
class ServiceProviderEngineScope final : public IServiceScope {
public:
    explicit ServiceProviderEngineScope(ServiceProviderEngine& engine,
                                        std::shared_ptr<ServiceProviderEngine> keepAlive = {});
    ~ServiceProviderEngineScope() override;

    IServiceContainer& serviceContainer() override;
    Object GetService(Type type) override;
    std::optional<std::vector<Object>> GetServices(Type elementType) override;
    void Dispose() override;

    ServiceProviderEngine& engine() { return engine_; }
    // Returns the instance cached under `key`, making it with `make` under the scope's lock when absent.
    template <class Make>
    Object GetOrCreate(Type key, Make&& make);
    void Capture(const Object& instance);

    static void Describe(engine::TypeBuilder<ServiceProviderEngineScope>& type) {
        type.Name("Modules.General.Ioc.ServiceProviderEngineScope").Base<IServiceScope>();
    }

private:
    ServiceProviderEngine& engine_;
    std::shared_ptr<ServiceProviderEngine> keepAlive_;  // a child scope keeps the registrations it resolves from
    std::recursive_mutex lock_;
    std::atomic<bool> isDisposed_{false};
    std::vector<Object> disposables_;
    std::unordered_map<Type, Object> resolvedServices_;
};

// The working part of a container: registrations, bindings, call sites and the root scope.
class ServiceProviderEngine final : public IServiceContainer,
                                    public std::enable_shared_from_this<ServiceProviderEngine> {
public:
    explicit ServiceProviderEngine(const ServiceContainerOptions& options);
    ~ServiceProviderEngine() override;

    // Registers the engine as the provider, container and scope factory of its own registrations.
    void RegisterSelf();

    std::size_t count() override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    Object GetService(Type type) override;
    std::optional<std::vector<Object>> GetServices(Type elementType) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    const ServiceContainerOptions& options() const { return options_; }
    ServiceProviderEngineScope& rootScope() { return *rootScope_; }
    bool isDisposed() const { return isDisposed_; }
    void ThrowIfDisposed() const;

    Object Resolve(Type type, ServiceProviderEngineScope& scope);
    // Every entry bound to `element`, resolved in registration order, or none when nothing is bound to it.
    std::optional<std::vector<Object>> ResolveAll(Type element, ServiceProviderEngineScope& scope);
    ServiceEntityCollection GetBinding(Type abstraction);
    // The registration made last for the abstraction, or null: the common lookup, without copying the collection.
    std::shared_ptr<ServiceEntity> GetLastBinding(Type abstraction);
    const ICallSite& GetCallSite(ServiceEntity& entity, CallSiteChain* chain);

    static void Describe(engine::TypeBuilder<ServiceProviderEngine>& type) {
        type.Name("Modules.General.Ioc.ServiceProviderEngine").Base<IServiceContainer>();
    }

private:
    std::shared_ptr<const ICallSite> CreateCallSite(const ServiceEntity& entity, CallSiteChain* chain);
    std::shared_ptr<const ICallSite> CreateConstructorCallSite(Type type, CallSiteChain* chain);
    bool CanResolveParameter(Type parameter, CallSiteChain& chain);

    std::recursive_mutex registrationLock_;
    std::unordered_map<Type, std::shared_ptr<ServiceEntity>> implementations_;
    std::unordered_map<Type, ServiceEntityCollection> bindings_;
    std::uint64_t nextOrder_ = 0;
    std::atomic<bool> isDisposed_{false};
    ServiceContainerOptions options_;
    std::unique_ptr<ServiceProviderEngineScope> rootScope_;
};

}  // namespace modules::general::ioc
