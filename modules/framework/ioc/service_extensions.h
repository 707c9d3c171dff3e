/*
 * Wraps the run-time Type interface of the container in function templates, so callers name C++
 * types and get typed pointers back. The registration helpers turn an implementation, an
 * abstraction and a lifetime into a descriptor with a single binding and pass it to AddService.
 * The lookup helpers ask a provider, which may be a container or a scope, and come in two kinds:
 * the plain ones report a missing service as null or nullopt, the required ones throw
 * InvalidOperationError. No state is kept here; everything lives in the container or provider
 * passed in.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/service_provider.h"
#include "modules/framework/ioc/type_name_helper.h"

// Short forms for registering a service under one abstraction and for typed lookups.
namespace modules::general::ioc {

// The provider argument is the one the service is being asked from, so a factory should take its
// own dependencies from it rather than from a captured container.
template <class TImplementation>
using TypedFactory = std::function<std::shared_ptr<TImplementation>(IServiceProvider&)>;

namespace detail {
// Shared by the helpers below that register by type or by factory. An empty factory stays empty
// through ServiceFactory::Of, and the descriptor then carries neither instance nor factory, which
// leaves the implementation's constructors as the source.
template <class TImplementation, class TAbstraction>
void AddTyped(IServiceContainer& container, ServiceLifetime lifetime, TypedFactory<TImplementation> factory,
              ServiceBindingOptions options) {
    container.AddService(TypedServiceDescriptor<TImplementation>(
        lifetime, {ServiceBinding{TypeOf<TAbstraction>(), options}}, std::move(factory)));
}
}  // namespace detail

// Both types must be spelled out, since TAbstraction appears in no parameter and cannot be
// deduced. With TImplementation explicit, a plain lambda converts to TypedFactory in the overload
// below.
template <class TImplementation, class TAbstraction>
void AddTransientService(IServiceContainer& container, ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTyped<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, {}, options);
}
template <class TImplementation, class TAbstraction>
void AddTransientService(IServiceContainer& container, TypedFactory<TImplementation> factory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTyped<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, std::move(factory), options);
}
template <class TImplementation, class TAbstraction>
void AddScopedService(IServiceContainer& container, ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTyped<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, {}, options);
}
template <class TImplementation, class TAbstraction>
void AddScopedService(IServiceContainer& container, TypedFactory<TImplementation> factory,
                      ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTyped<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, std::move(factory), options);
}
template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container, ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTyped<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, {}, options);
}
template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container, TypedFactory<TImplementation> factory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTyped<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, std::move(factory), options);
}
// Takes a ready object, so the descriptor constructor sets the Singleton lifetime itself. The
// registration is keyed by TImplementation even if the object is of a derived class.
template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container, std::shared_ptr<TImplementation> instance,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    container.AddService(TypedServiceDescriptor<TImplementation>(std::move(instance),
                                                                 {ServiceBinding{TypeOf<TAbstraction>(), options}}));
}

// The service for T, or null when none is registered or the object found is not a T.
template <class T>
std::shared_ptr<T> GetService(IServiceProvider& provider) {
    return provider.GetService(TypeOf<T>()).template As<T>();
}

// For a type known only at run time; the result is untyped and the caller converts it with As.
inline Object GetRequiredService(IServiceProvider& provider, Type type) {
    Object service = provider.GetService(type);
    if (!service) {
        throw InvalidOperationError("There is no service of type '" + TypeNameHelper::GetTypeDisplayName(type) + "'.");
    }
    return service;
}

// Goes through the typed lookup, so an object that is registered but is not a T throws the same
// error as a missing one.
template <class T>
std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
    auto service = GetService<T>(provider);
    if (!service) {
        throw InvalidOperationError("There is no service of type '" + TypeNameHelper::GetTypeDisplayName(TypeOf<T>()) +
                                    "'.");
    }
    return service;
}

// Every service bound to T in registration order, or null when there is none.
template <class T>
std::shared_ptr<ServiceList<T>> GetServices(IServiceProvider& provider) {
    return GetService<ServiceList<T>>(provider);
}

// The same for an element type known only at run time.
inline std::optional<std::vector<Object>> GetServices(IServiceProvider& provider, Type type) {
    return provider.GetServices(type);
}

// Tests for nullopt, not for an empty vector.
inline std::vector<Object> GetRequiredServices(IServiceProvider& provider, Type type) {
    auto services = provider.GetServices(type);
    if (!services) {
        throw InvalidOperationError("There is no service of type '" + TypeNameHelper::GetTypeDisplayName(type) + "'.");
    }
    // Dereferencing the optional gives an lvalue, so without the move the whole vector would be
    // copied.
    return std::move(*services);
}

// Unlike the run-time form, this asks for ServiceList<T> as a service type of its own, and the
// provider answers with the shared list object.
template <class T>
std::shared_ptr<ServiceList<T>> GetRequiredServices(IServiceProvider& provider) {
    auto services = GetServices<T>(provider);
    if (!services) {
        throw InvalidOperationError("There is no service of type '" + TypeNameHelper::GetTypeDisplayName(TypeOf<T>()) +
                                    "'.");
    }
    return services;
}

}  // namespace modules::general::ioc
