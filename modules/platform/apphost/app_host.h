#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/tasks.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "modules/framework/ioc/event_aggregator.h"
#include "modules/framework/ioc/service_provider.h"
#include "modules/platform/apphost/app_host_plugins_hub.h"
#include "modules/platform/apphost/app_lifecycle_dispatcher.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace engine {
class Node;
class TypeRegistry;
}  // namespace engine

// The application host: one object that owns a service container and an event aggregator, starts the plug-ins in
// layer order and turns the engine's pause, resume and shutdown into lifecycle calls on the registered handlers. The
// game itself builds no host; an application that wants one builds it with AppHost::CreateDefault().
namespace modules::vessa {

namespace storage {
class IStorageService;
}

class IAppHost {
public:
    virtual ~IAppHost() = default;
    virtual general::ioc::IServiceContainer& serviceContainer() = 0;
    virtual general::ioc::IEventAggregator& eventAggregator() = 0;
    virtual IAppLifecycleDispatcher& appLifecycleDispatcher() = 0;
    virtual storage::IStorageService& storageService() = 0;
    virtual engine::Task<> RunAsync() = 0;

    static void Describe(engine::TypeBuilder<IAppHost>& type) { type.Name("Modules.Vessa.IAppHost"); }
};

class IAppHostBuilder {
public:
    virtual ~IAppHostBuilder() = default;
    virtual general::ioc::IServiceContainer& serviceContainer() = 0;
    virtual IAppHostBuilder& SetServiceContainer(std::shared_ptr<general::ioc::IServiceContainer> container) = 0;
    virtual IAppHostBuilder& AddAppLifecycleHandler(AppLifecycleHandler handler) = 0;
    virtual IAppHostBuilder& AddPlugin(AppHostPlugin plugin) = 0;
    virtual AppHostPlugin GetPlugin(std::type_index type) = 0;
    virtual std::shared_ptr<IAppHost> Build() = 0;

    template <class T>
    std::shared_ptr<T> GetPlugin() {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
};

// An argument-free notification whose subscriptions any thread may change: each change swaps in a new list.
class HostEvent {
public:
    using Subscription = std::shared_ptr<const std::function<void()>>;

    Subscription Subscribe(std::function<void()> call);
    void Unsubscribe(const Subscription& subscription);
    bool hasSubscribers() const;
    void Raise() const;

private:
    using List = std::vector<Subscription>;
    std::atomic<std::shared_ptr<const List>> subscribers_{std::make_shared<const List>()};
};

class CommonAppHostBehaviour;

// The host as the framework builds it: launched and resumed after its plug-ins ran, paused, resumed and quit with
// the application. Its start step, which wakes the platform's side of the framework, belongs to a variant.
class CommonAppHost : public IAppHost, public std::enable_shared_from_this<CommonAppHost> {
public:
    CommonAppHost(std::shared_ptr<general::ioc::IServiceContainer> container,
                  std::shared_ptr<general::ioc::IEventAggregator> aggregator,
                  std::shared_ptr<AppLifecycleDispatcher> dispatcher, std::shared_ptr<AppHostPluginsHub> plugins);
    ~CommonAppHost() override;

    general::ioc::IServiceContainer& serviceContainer() override { return *serviceContainer_; }
    general::ioc::IEventAggregator& eventAggregator() override { return *eventAggregator_; }
    IAppLifecycleDispatcher& appLifecycleDispatcher() override { return *appLifecycleDispatcher_; }
    // The container's storage service, looked up on first use; InvalidOperationError when it has none.
    storage::IStorageService& storageService() override;
    engine::Task<> RunAsync() override;

    void ProcessAppLaunch();
    void ProcessAppResume();
    void ProcessAppPause();
    // Pauses, quits every handler and detaches the host; the errors of the quit are raised together afterwards.
    void ProcessAppQuit();

    HostEvent& appLaunch() { return appLaunch_; }
    HostEvent& appResume() { return appResume_; }
    HostEvent& appPause() { return appPause_; }
    HostEvent& appQuit() { return appQuit_; }
    bool isLaunched() const { return isLaunched_; }
    bool isPaused() const { return isPaused_; }

    static void Describe(engine::TypeBuilder<CommonAppHost>& type) {
        type.Name("Modules.Vessa.CommonAppHost").Base<IAppHost>();
    }

protected:
    virtual engine::Task<> RunAsyncImpl() = 0;
    virtual void OnAppLaunch() { appLaunch_.Raise(); }
    virtual void OnAppResume() { appResume_.Raise(); }
    virtual void OnAppPause() { appPause_.Raise(); }
    virtual void OnAppQuit() { appQuit_.Raise(); }

private:
    engine::Task<> Run();

    HostEvent appLaunch_;
    HostEvent appResume_;
    HostEvent appPause_;
    HostEvent appQuit_;
    engine::Handle<engine::Node> appHostObject_;
    std::shared_ptr<general::ioc::IServiceContainer> serviceContainer_;
    std::shared_ptr<general::ioc::IEventAggregator> eventAggregator_;
    std::shared_ptr<AppLifecycleDispatcher> appLifecycleDispatcher_;
    std::shared_ptr<AppHostPluginsHub> plugins_;
    std::shared_ptr<storage::IStorageService> storageService_;
    bool isLaunched_ = false;
    bool isPaused_ = true;
};

// The host on the device: its start step calls "run" on the native host class.
class CommonAppHostAndroid final : public CommonAppHost {
public:
    using CommonAppHost::CommonAppHost;
    static constexpr const char* kHostClassName = "org.vessa.foundation.apphost.AppHost";

protected:
    engine::Task<> RunAsyncImpl() override;

private:
    std::optional<platform::NativeClass> appHostClass_;
};

// A host without a platform side: its start step does nothing.
class CommonAppHostDummy final : public CommonAppHost {
public:
    using CommonAppHost::CommonAppHost;

protected:
    engine::Task<> RunAsyncImpl() override { return engine::Task<>::Completed(); }
};

// The engine-side object of a running host: it tells the host when the application is paused, resumed and shut down.
class CommonAppHostBehaviour final : public engine::Script {
public:
    void Bind(std::weak_ptr<CommonAppHost> host) { appHost_ = std::move(host); }

protected:
    void OnPauseChanged(bool paused) override;
    void OnDestroyed() override;

private:
    std::weak_ptr<CommonAppHost> appHost_;
};

// Collects the host's container, event aggregator, lifecycle handlers and plug-ins, and builds the host over them.
class CommonAppHostBuilder final : public IAppHostBuilder {
public:
    CommonAppHostBuilder();

    // The set container, or a new one made on first use.
    general::ioc::IServiceContainer& serviceContainer() override;
    general::ioc::IEventAggregator& eventAggregator();
    // Only while nothing is registered in the current one; InvalidOperationError otherwise.
    CommonAppHostBuilder& SetServiceContainer(std::shared_ptr<general::ioc::IServiceContainer> container) override;
    // Only while the current one has no subscribers; InvalidOperationError otherwise.
    CommonAppHostBuilder& SetEventAggregator(std::shared_ptr<general::ioc::IEventAggregator> aggregator);
    // Adds the handler in the Application layer with order 0; a null handler is ignored.
    CommonAppHostBuilder& AddAppLifecycleHandler(AppLifecycleHandler handler) override;
    // Adds the plug-in to the hub, then calls its Setup; a null plug-in is ignored.
    CommonAppHostBuilder& AddPlugin(AppHostPlugin plugin) override;
    AppHostPlugin GetPlugin(std::type_index type) override { return plugins_->GetPlugin(type); }
    using IAppHostBuilder::GetPlugin;
    // A device host sharing the builder's container, aggregator, dispatcher and plug-ins.
    std::shared_ptr<IAppHost> Build() override;

private:
    std::shared_ptr<general::ioc::IServiceContainer> serviceContainer_;
    // What a container registers of itself; more means someone registered a service in it.
    std::size_t containerOwnRegistrations_ = 0;
    std::shared_ptr<general::ioc::IEventAggregator> eventAggregator_;
    std::shared_ptr<AppLifecycleDispatcher> appLifecycleDispatcher_;
    std::shared_ptr<AppHostPluginsHub> plugins_;
};

// The one host attached to the process.
class AppHost {
public:
    static std::shared_ptr<IAppHost> Instance();
    static void Instance(std::shared_ptr<IAppHost> host);
    // Nothing when the host is the attached one; InvalidOperationError "Another application host is already active."
    // when another is.
    static void AttachAppHost(std::shared_ptr<IAppHost> host);
    // Logs a warning and changes nothing when the host is not the attached one.
    static void DetachAppHost(const IAppHost& host);
    // A builder with the storage service added.
    static std::unique_ptr<CommonAppHostBuilder> CreateDefault();
};

// Builds the host, starts it and logs the end of its start on the main thread: the error, if it failed.
engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder);
engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder, AppLifecycleHandler handler);
engine::Task<> ApplyEngineExceptionLogger(engine::Task<> task);

void RegisterAppHostTypes(engine::TypeRegistry& types);

}  // namespace modules::vessa
