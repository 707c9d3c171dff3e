#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "modules/framework/ioc/object.h"

namespace modules::general::ioc {

class IServiceProvider;

// How long an instance lives: one for the process, one per scope, or a new one per request.
enum class ServiceLifetime { Singleton = 0, Scoped = 1, Transient = 2 };

// Flags of a binding. An exclusive binding reserves its abstraction for one implementation.
enum class ServiceBindingOptions { None = 0, Exclusive = 1, Default = 0 };

inline bool HasFlag(ServiceBindingOptions options, ServiceBindingOptions flag) {
    return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

// Ties an implementation to one abstraction that lookups may ask for.
struct ServiceBinding {
    Type type = nullptr;
    ServiceBindingOptions options = ServiceBindingOptions::None;

    friend bool operator==(const ServiceBinding&, const ServiceBinding&) = default;
};

// A function that makes a service from the provider it is asked in. Two factories are equal only when they are
// copies of one another, which is how a registration is recognised again for removal.
class ServiceFactory {
public:
    ServiceFactory() = default;
    explicit ServiceFactory(std::function<Object(IServiceProvider&)> make)
        : make_(std::make_shared<const std::function<Object(IServiceProvider&)>>(std::move(make))) {}

    template <class T>
    static ServiceFactory Of(std::function<std::shared_ptr<T>(IServiceProvider&)> make) {
        if (!make) return {};
        return ServiceFactory([make = std::move(make)](IServiceProvider& provider) { return Object(make(provider)); });
    }

    Object operator()(IServiceProvider& provider) const { return (*make_)(provider); }
    explicit operator bool() const noexcept { return make_ != nullptr; }
    friend bool operator==(const ServiceFactory& a, const ServiceFactory& b) noexcept { return a.make_ == b.make_; }

private:
    std::shared_ptr<const std::function<Object(IServiceProvider&)>> make_;
};

// What one registration says: its lifetime, the concrete type that keys it, the abstractions it is bound to, and
// where its instances come from (a ready instance, a factory, or else the type's constructors).
class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;
    virtual ServiceLifetime lifetime() const = 0;
    virtual Type implementationType() const = 0;
    virtual std::vector<ServiceBinding> bindings() const = 0;
    virtual Object implementationInstance() const = 0;
    virtual ServiceFactory implementationFactory() const = 0;
};

// A registration given in full at construction.
class ServiceDescriptor : public IServiceDescriptor {
public:
    ServiceDescriptor(ServiceLifetime lifetime, Type implementationType, std::vector<ServiceBinding> bindings,
                      ServiceFactory factory = {})
        : lifetime_(lifetime),
          implementationType_(implementationType),
          bindings_(std::move(bindings)),
          factory_(std::move(factory)) {}
    // A ready instance is always a singleton, keyed by the instance's own run-time type.
    ServiceDescriptor(Object instance, std::vector<ServiceBinding> bindings)
        : lifetime_(ServiceLifetime::Singleton),
          implementationType_(instance.type()),
          bindings_(std::move(bindings)),
          instance_(std::move(instance)) {}

    ServiceLifetime lifetime() const override { return lifetime_; }
    Type implementationType() const override { return implementationType_; }
    std::vector<ServiceBinding> bindings() const override { return bindings_; }
    Object implementationInstance() const override { return instance_; }
    ServiceFactory implementationFactory() const override { return factory_; }

protected:
    ServiceLifetime lifetime_;
    Type implementationType_;
    std::vector<ServiceBinding> bindings_;
    Object instance_;
    ServiceFactory factory_;
};

// A registration keyed by TImplementation whatever the run-time type of a given instance is.
template <class TImplementation>
class TypedServiceDescriptor : public ServiceDescriptor {
public:
    TypedServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                           std::function<std::shared_ptr<TImplementation>(IServiceProvider&)> factory = {})
        : ServiceDescriptor(lifetime, TypeOf<TImplementation>(), std::move(bindings),
                            ServiceFactory::Of<TImplementation>(std::move(factory))) {}
    TypedServiceDescriptor(std::shared_ptr<TImplementation> instance, std::vector<ServiceBinding> bindings)
        : ServiceDescriptor(Object(std::move(instance)), std::move(bindings)) {
        implementationType_ = TypeOf<TImplementation>();
    }
};

}  // namespace modules::general::ioc
