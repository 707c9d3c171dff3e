#pragma once

#include <functional>
#include <string>

#include "engine/scene/script.h"
#include "modules/framework/startup/initializable_service.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

// Three small services that show how a module service takes its place in the start-up queue: it declares its rank
// and contract, is made by the queue (or copied from a template when it is a script), starts up, and is then found
// through the locator by its contract.
namespace modules::general::initialization_queue::sample {

class IServiceA {
public:
    virtual ~IServiceA() = default;
    virtual void Test() = 0;
    static void Describe(engine::TypeBuilder<IServiceA>& type);
};

class IServiceB {
public:
    virtual ~IServiceB() = default;
    virtual void Test() = 0;
    static void Describe(engine::TypeBuilder<IServiceB>& type);
};

class IServiceC {
public:
    virtual ~IServiceC() = default;
    // The name of the scene object that carries the service.
    virtual std::string objectName() const = 0;
    static void Describe(engine::TypeBuilder<IServiceC>& type);
};

// Runs last (rank 10): says when it is made and when it starts.
class ServiceA final : public IServiceA, public IInitializableService {
public:
    ServiceA();
    void Test() override;
    void InitializeService(ioc::IServiceContainer& container, std::function<void()> onComplete,
                           std::function<void(IInitializableService&, InitializationStatus)> onError) override;
    static void Describe(engine::TypeBuilder<ServiceA>& type);
};

// A stand-in for ServiceA at the same rank and contract, which only starts.
class ServiceAMock final : public IServiceA, public IInitializableService {
public:
    void Test() override;
    void InitializeService(ioc::IServiceContainer& container, std::function<void()> onComplete,
                           std::function<void(IInitializableService&, InitializationStatus)> onError) override;
    static void Describe(engine::TypeBuilder<ServiceAMock>& type);
};

// Runs second (rank 1).
class ServiceB final : public IServiceB, public IInitializableService {
public:
    ServiceB();
    void Test() override;
    void InitializeService(ioc::IServiceContainer& container, std::function<void()> onComplete,
                           std::function<void(IInitializableService&, InitializationStatus)> onError) override;
    static void Describe(engine::TypeBuilder<ServiceB>& type);
};

// Runs first (rank -1): a script on a copy of a template, kept across scene loads.
class ServiceC final : public engine::Script, public IServiceC, public IInitializableService {
public:
    std::string objectName() const override;
    void InitializeService(ioc::IServiceContainer& container, std::function<void()> onComplete,
                           std::function<void(IInitializableService&, InitializationStatus)> onError) override;
    static void Describe(engine::TypeBuilder<ServiceC>& type);
};

void RegisterSampleTypes(engine::TypeRegistry& types);

}  // namespace modules::general::initialization_queue::sample
