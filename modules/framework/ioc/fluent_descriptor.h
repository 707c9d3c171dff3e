#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "modules/framework/ioc/service_provider.h"

namespace modules::general::ioc {

// Where a builder's instances may come from: for a builder keyed by a class, instances and factories of that class;
// for the untyped builder, any object and any factory.
template <class TServiceImplementation>
struct FluentSource {
    using Instance = std::shared_ptr<TServiceImplementation>;
    using Factory = std::function<std::shared_ptr<TServiceImplementation>(IServiceProvider&)>;
};
template <>
struct FluentSource<Object> {
    using Instance = Object;
    using Factory = ServiceFactory;
};

// The steps every registration builder offers. Each returns the builder's own interface so that calls chain, and the
// As... steps set the lifetime and register at once.
template <class TFluentInterface>
class IFluentGeneral {
public:
    virtual ~IFluentGeneral() = default;
    virtual TFluentInterface& SetLifetime(ServiceLifetime lifetime) = 0;
    // Appends a binding; nothing is checked until the registration, and the same abstraction may be bound twice.
    virtual TFluentInterface& BindTo(Type abstraction, ServiceBindingOptions options = ServiceBindingOptions::None) = 0;
    template <class TAbstraction>
    TFluentInterface& BindTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
        return BindTo(TypeOf<TAbstraction>(), options);
    }
    // Completes the descriptor, then registers it; every rule and error of the container applies.
    virtual void Apply() = 0;

    void AsTransient() { Finish(ServiceLifetime::Transient); }
    void AsScoped() { Finish(ServiceLifetime::Scoped); }
    void AsSingleton() { Finish(ServiceLifetime::Singleton); }

private:
    void Finish(ServiceLifetime lifetime) {
        SetLifetime(lifetime);
        Apply();
    }
};

template <class TFluentInterface>
class IFluentImplementationType {
public:
    virtual ~IFluentImplementationType() = default;
    virtual TFluentInterface& SetImplementationType(Type type) = 0;
    template <class TImplementation>
    TFluentInterface& SetImplementationType() {
        return SetImplementationType(TypeOf<TImplementation>());
    }
};

template <class TFluentInterface, class TServiceImplementation>
class IFluentImplementationInstance {
public:
    virtual ~IFluentImplementationInstance() = default;
    virtual TFluentInterface& SetImplementationInstance(
        typename FluentSource<TServiceImplementation>::Instance instance) = 0;
};

template <class TFluentInterface, class TServiceImplementation>
class IFluentImplementationFactory {
public:
    virtual ~IFluentImplementationFactory() = default;
    virtual TFluentInterface& SetImplementationFactory(
        typename FluentSource<TServiceImplementation>::Factory factory) = 0;
};

// The builder for any class, given by type at run time or by an instance of any object.
class IServiceFluentDescriptor : public IFluentGeneral<IServiceFluentDescriptor>,
                                 public IFluentImplementationType<IServiceFluentDescriptor>,
                                 public IFluentImplementationInstance<IServiceFluentDescriptor, Object>,
                                 public IFluentImplementationFactory<IServiceFluentDescriptor, Object> {};

// The builder keyed by one class T.
template <class T>
class ITypedServiceFluentDescriptor : public IFluentGeneral<ITypedServiceFluentDescriptor<T>>,
                                      public IFluentImplementationInstance<ITypedServiceFluentDescriptor<T>, T>,
                                      public IFluentImplementationFactory<ITypedServiceFluentDescriptor<T>, T> {};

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
    virtual void Apply();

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

// The general steps of a builder whose interface is TFluentInterface, written once for all three builders.
template <class TFluentInterface>
class FluentGeneral : public FluentDescriptorBase, public TFluentInterface {
public:
    using FluentDescriptorBase::FluentDescriptorBase;
    using IFluentGeneral<TFluentInterface>::BindTo;

    TFluentInterface& SetLifetime(ServiceLifetime lifetime) override {
        lifetime_ = lifetime;
        return *this;
    }
    TFluentInterface& BindTo(Type abstraction, ServiceBindingOptions options = ServiceBindingOptions::None) override {
        abstractions_.push_back(ServiceBinding{abstraction, options});
        return *this;
    }
    void Apply() override { FluentDescriptorBase::Apply(); }
};

// A builder for any class, given by type at run time or by an instance.
class ServiceFluentDescriptor final : public FluentGeneral<IServiceFluentDescriptor> {
public:
    using FluentGeneral::FluentGeneral;
    using IFluentImplementationType<IServiceFluentDescriptor>::SetImplementationType;

    IServiceFluentDescriptor& SetImplementationType(Type type) override {
        implementationType_ = type;
        return *this;
    }
    IServiceFluentDescriptor& SetImplementationInstance(Object instance) override {
        implementationInstance_ = std::move(instance);
        return *this;
    }
    IServiceFluentDescriptor& SetImplementationFactory(ServiceFactory factory) override {
        implementationFactory_ = std::move(factory);
        return *this;
    }

protected:
    // Without a type, the instance's own run-time type keys the registration.
    void Build() override;
};

// A builder keyed by T, whatever the run-time type of the instance it is given.
template <class T>
class TypedServiceFluentDescriptor final : public FluentGeneral<ITypedServiceFluentDescriptor<T>> {
public:
    using FluentGeneral<ITypedServiceFluentDescriptor<T>>::FluentGeneral;

    ITypedServiceFluentDescriptor<T>& SetImplementationInstance(std::shared_ptr<T> instance) override {
        this->implementationInstance_ = Object(std::move(instance));
        return *this;
    }
    ITypedServiceFluentDescriptor<T>& SetImplementationFactory(
        std::function<std::shared_ptr<T>(IServiceProvider&)> factory) override {
        this->implementationFactory_ = ServiceFactory::Of<T>(std::move(factory));
        return *this;
    }

protected:
    void Build() override { this->implementationType_ = TypeOf<T>(); }
};

inline ServiceFluentDescriptor CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor(container);
}
inline ServiceFluentDescriptor CreateService(IServiceContainer& container, Type implementationType) {
    ServiceFluentDescriptor builder(container);
    builder.SetImplementationType(implementationType);
    return builder;
}
inline ServiceFluentDescriptor CreateService(IServiceContainer& container, Object instance) {
    ServiceFluentDescriptor builder(container);
    builder.SetImplementationInstance(std::move(instance));
    return builder;
}
template <class T>
TypedServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
    return TypedServiceFluentDescriptor<T>(container);
}
template <class T>
TypedServiceFluentDescriptor<T> CreateService(IServiceContainer& container, std::shared_ptr<T> instance) {
    TypedServiceFluentDescriptor<T> builder(container);
    builder.SetImplementationInstance(std::move(instance));
    return builder;
}

}  // namespace modules::general::ioc
