#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "modules/framework/ioc/service_provider.h"

namespace modules::general::ioc {

// A registration collected step by step (lifetime, bindings, source of instances) and handed to its container when
// applied. It starts as a singleton with no bindings; applying it twice registers the same type twice, which the
// container refuses.
class FluentDescriptorBase : public IServiceDescriptor {
public:
    explicit FluentDescriptorBase(IServiceContainer& container) : container_(&container) {}

    ServiceLifetime lifetime() const override { return lifetime_; }
    Type implementationType() const override { return implementationType_; }
    std::vector<ServiceBinding> bindings() const override { return abstractions_; }
    Object implementationInstance() const override { return implementationInstance_; }
    ServiceFactory implementationFactory() const override { return implementationFactory_; }

    // Completes the descriptor, then registers it; every rule and error of the container applies.
    void Apply();

protected:
    // Fills what the builder derives on its own before registration (the implementation type).
    virtual void Build() = 0;

    IServiceContainer* container_;
    std::vector<ServiceBinding> abstractions_;
    ServiceLifetime lifetime_ = ServiceLifetime::Singleton;
    Type implementationType_ = nullptr;
    Object implementationInstance_;
    ServiceFactory implementationFactory_;
};

// The setters every builder shares; each returns the builder itself so that calls chain.
template <class Self>
class FluentGeneral : public FluentDescriptorBase {
public:
    using FluentDescriptorBase::FluentDescriptorBase;

    Self& SetLifetime(ServiceLifetime lifetime) {
        lifetime_ = lifetime;
        return self();
    }
    // Appends a binding; nothing is checked until the registration, and the same abstraction may be bound twice.
    Self& BindTo(Type abstraction, ServiceBindingOptions options = ServiceBindingOptions::None) {
        abstractions_.push_back(ServiceBinding{abstraction, options});
        return self();
    }
    template <class TAbstraction>
    Self& BindTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
        return BindTo(TypeOf<TAbstraction>(), options);
    }

    // Sets the lifetime and registers.
    void AsTransient() { Finish(ServiceLifetime::Transient); }
    void AsScoped() { Finish(ServiceLifetime::Scoped); }
    void AsSingleton() { Finish(ServiceLifetime::Singleton); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    void Finish(ServiceLifetime lifetime) {
        SetLifetime(lifetime);
        Apply();
    }
};

// A builder for any class, given by type at run time or by an instance.
class ServiceFluentDescriptor final : public FluentGeneral<ServiceFluentDescriptor> {
public:
    using FluentGeneral::FluentGeneral;

    ServiceFluentDescriptor& SetImplementationType(Type type) {
        implementationType_ = type;
        return *this;
    }
    template <class TImplementation>
    ServiceFluentDescriptor& SetImplementationType() {
        return SetImplementationType(TypeOf<TImplementation>());
    }
    ServiceFluentDescriptor& SetImplementationInstance(Object instance) {
        implementationInstance_ = std::move(instance);
        return *this;
    }
    ServiceFluentDescriptor& SetImplementationFactory(ServiceFactory factory) {
        implementationFactory_ = std::move(factory);
        return *this;
    }

protected:
    // Without a type, the instance's own run-time type keys the registration.
    void Build() override;
};

// A builder keyed by T, whatever the run-time type of the instance it is given.
template <class T>
class TypedServiceFluentDescriptor final : public FluentGeneral<TypedServiceFluentDescriptor<T>> {
public:
    using FluentGeneral<TypedServiceFluentDescriptor<T>>::FluentGeneral;

    TypedServiceFluentDescriptor& SetImplementationInstance(std::shared_ptr<T> instance) {
        this->implementationInstance_ = Object(std::move(instance));
        return *this;
    }
    TypedServiceFluentDescriptor& SetImplementationFactory(std::function<std::shared_ptr<T>(IServiceProvider&)> factory) {
        this->implementationFactory_ = ServiceFactory::Of<T>(std::move(factory));
        return *this;
    }

protected:
    void Build() override { this->implementationType_ = TypeOf<T>(); }
};

inline ServiceFluentDescriptor CreateService(IServiceContainer& container) { return ServiceFluentDescriptor(container); }
inline ServiceFluentDescriptor CreateService(IServiceContainer& container, Type implementationType) {
    return ServiceFluentDescriptor(container).SetImplementationType(implementationType);
}
inline ServiceFluentDescriptor CreateService(IServiceContainer& container, Object instance) {
    return ServiceFluentDescriptor(container).SetImplementationInstance(std::move(instance));
}
template <class T>
TypedServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
    return TypedServiceFluentDescriptor<T>(container);
}
template <class T>
TypedServiceFluentDescriptor<T> CreateService(IServiceContainer& container, std::shared_ptr<T> instance) {
    return TypedServiceFluentDescriptor<T>(container).SetImplementationInstance(std::move(instance));
}

}  // namespace modules::general::ioc
