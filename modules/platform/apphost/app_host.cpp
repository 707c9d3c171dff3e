/*
 * Builds an application host, starts it and drives its lifecycle. The builder gathers container,
 * aggregator, dispatcher and plug-ins and shares them with the host it makes. Run attaches the
 * host to a process-wide slot, creates a scene node whose script reports pause and destruction,
 * awaits the platform start and the plug-ins, and then launches. Launch and resume reach the
 * handlers first and the host's own events second; pause and quit go the other way round, with the
 * handlers walked backwards. Two flags, isLaunched_ and isPaused_, make repeated or early notices
 * harmless.
 */
#include "modules/platform/apphost/app_host.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <mutex>
#include <thread>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/storage/storage_service.h"

namespace modules::vessa {
namespace {

using general::CustomDebug;

// The slot owns its host: an attached host stays alive until it is detached or replaced. Each
// access to the pointer takes the lock.
struct Attached {
    std::mutex lock;
    std::shared_ptr<IAppHost> host;
};

// A local static is built on the first call, and the language makes that initialisation
// thread-safe.
Attached& TheAttached() {
    static Attached attached;
    return attached;
}

}  // namespace

HostEvent::Subscription HostEvent::Subscribe(std::function<void()> call) {
    // The new pointer is the subscription's identity, so subscribing the same function twice gives
    // two entries that are removed separately.
    auto subscription = std::make_shared<const std::function<void()>>(std::move(call));
    auto current = subscribers_.load();
    std::shared_ptr<const List> changed;
    do {
        // A failed exchange reloads current, and the copy is made again from it; reusing the old
        // copy would lose the change another thread had just stored.
        auto list = std::make_shared<List>(*current);
        list->push_back(subscription);
        changed = std::move(list);
    } while (!subscribers_.compare_exchange_weak(current, changed));
    return subscription;
}

void HostEvent::Unsubscribe(const Subscription& subscription) {
    auto current = subscribers_.load();
    std::shared_ptr<const List> changed;
    do {
        auto list = std::make_shared<List>(*current);
        // Compares pointers, not functions; an unknown subscription leaves the list's contents as
        // they were.
        std::erase(*list, subscription);
        changed = std::move(list);
    } while (!subscribers_.compare_exchange_weak(current, changed));
}

bool HostEvent::hasSubscribers() const { return !subscribers_.load()->empty(); }

void HostEvent::Raise() const {
    // Holding this list keeps it alive and unchanged while the calls run, so a subscriber may
    // subscribe or unsubscribe from inside its call. Such changes count from the next Raise, and
    // one just removed may still be called in this round. An exception skips the subscribers after
    // it.
    const auto subscribers = subscribers_.load();
    for (const auto& subscriber : *subscribers) (*subscriber)();
}

CommonAppHost::CommonAppHost(std::shared_ptr<general::ioc::IServiceContainer> container,
                             std::shared_ptr<general::ioc::IEventAggregator> aggregator,
                             std::shared_ptr<AppLifecycleDispatcher> dispatcher,
                             std::shared_ptr<AppHostPluginsHub> plugins)
    : serviceContainer_(std::move(container)),
      eventAggregator_(std::move(aggregator)),
      appLifecycleDispatcher_(std::move(dispatcher)),
      plugins_(std::move(plugins)) {
    // The container hands the host out without owning it: the host owns the container.
    std::shared_ptr<CommonAppHost> unowned(std::shared_ptr<void>(), this);
    // An owning pointer would close a cycle from host to container and back, and neither would be
    // freed. shared_from_this cannot serve either, as no shared pointer owns the host during its
    // constructor.
    general::ioc::CreateService<CommonAppHost>(*serviceContainer_, unowned)
        .BindTo<IAppHost>(general::ioc::ServiceBindingOptions::Exclusive)
        .AsSingleton();
}

CommonAppHost::~CommonAppHost() {
    // The handle is empty if the node was never made or is already gone. By now the script's weak
    // pointer has expired, so destroying the node does not call back into this host.
    if (engine::Node* object = appHostObject_.get()) object->Destroy();
}

storage::IStorageService& CommonAppHost::storageService() {
    if (!storageService_)
        storageService_ = general::ioc::GetRequiredService<storage::IStorageService>(*serviceContainer_);
    return *storageService_;
}

engine::Task<> CommonAppHost::RunAsync() { return Run(); }

engine::Task<> CommonAppHost::Run() {
    const auto self = shared_from_this();  // the host lives at least until its start is over
    // Attaching comes first, so a second host fails here before it has created a node.
    AppHost::AttachAppHost(self);
    engine::World* world = general::SingletonWorld::Get();
    if (!world) throw InvalidOperationError("The application host needs the engine's world to run in.");
    engine::Node& object = world->CreateNode("VessaAppHost");
    // Without this a scene load would destroy the node, and its script would then quit the host.
    world->KeepAcrossLoads(object);
    object.AddScript<CommonAppHostBehaviour>().Bind(self);
    appHostObject_ = object.handle();

    co_await RunAsyncImpl();
    // The chunks as they stand now, so that a plug-in's steps cannot change the walk under way.
    std::vector<std::vector<AppHostPlugin>> chunks;
    for (const auto& chunk : plugins_->Chunks()) chunks.emplace_back(chunk->begin(), chunk->end());
    for (const auto& chunk : chunks) {
        // The steps run one after another, not in parallel. With chunks {A, B} and {C} the order
        // is configure A, configure B, run A, run B, configure C, run C. An exception ends the
        // start, and ProcessAppLaunch is not reached.
        for (const auto& plugin : chunk) co_await plugin->ConfigureAsync(*this);
        for (const auto& plugin : chunk) co_await plugin->RunAsync(*this);
    }
    ProcessAppLaunch();
}

void CommonAppHost::ProcessAppLaunch() {
    if (isLaunched_) return;
    isLaunched_ = true;
    appLifecycleDispatcher_->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    OnAppLaunch();
    // isPaused_ starts as true, so this first resume passes its guard and a launch is followed by
    // a resume.
    ProcessAppResume();
}

void CommonAppHost::ProcessAppResume() {
    // Before the launch both pause and resume notices are dropped, so handlers are not resumed
    // while plug-ins are still starting.
    if (!isLaunched_ || !isPaused_) return;
    isPaused_ = false;
    appLifecycleDispatcher_->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppResume(); });
    OnAppResume();
}

void CommonAppHost::ProcessAppPause() {
    if (!isLaunched_ || isPaused_) return;
    // Set before the calls go out, so a handler that triggers another pause meets the guard
    // instead of recursing.
    isPaused_ = true;
    OnAppPause();
    appLifecycleDispatcher_->EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
}

void CommonAppHost::ProcessAppQuit() {
    if (!isLaunched_) return;
    // Handlers get their pause before the quit; if the host is already paused this does nothing.
    ProcessAppPause();
    std::vector<std::exception_ptr> errors;
    // An error from the host's own quit event is kept, so the handlers still get their quit and
    // the host is still detached before the errors are thrown together.
    try {
        OnAppQuit();
    } catch (...) {
        errors.push_back(std::current_exception());
    }
    appLifecycleDispatcher_->EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); },
                                                     errors);
    isLaunched_ = false;
    AppHost::DetachAppHost(*this);
    if (!errors.empty()) throw AggregateError("One or more errors occurred.", std::move(errors));
}

engine::Task<> CommonAppHostAndroid::RunAsyncImpl() {
    appHostClass_ = platform::NativeClass{kHostClassName};
    platform::NativeLibrary::CallStatic(appHostClass_->name, "run", {});
    return engine::Task<>::Completed();
}

void CommonAppHostBehaviour::OnPauseChanged(bool paused) {
    const auto host = appHost_.lock();
    if (!host) return;
    if (paused) {
        host->ProcessAppPause();
    } else {
        host->ProcessAppResume();
    }
}

void CommonAppHostBehaviour::OnDestroyed() {
    // The locked pointer keeps the host alive through the quit, during which DetachAppHost drops
    // the slot's reference, possibly the last other one.
    if (const auto host = appHost_.lock()) host->ProcessAppQuit();
}

CommonAppHostBuilder::CommonAppHostBuilder()
    : appLifecycleDispatcher_(std::make_shared<AppLifecycleDispatcher>()),
      plugins_(std::make_shared<AppHostPluginsHub>()) {}

general::ioc::IServiceContainer& CommonAppHostBuilder::serviceContainer() {
    if (!serviceContainer_) {
        serviceContainer_ = std::make_shared<general::ioc::ServiceContainer>();
        // The baseline for SetServiceContainer: if a new container counts 2 entries of its own, a
        // count of 3 means a service was added and the container can no longer be exchanged.
        containerOwnRegistrations_ = serviceContainer_->count();
    }
    return *serviceContainer_;
}

general::ioc::IEventAggregator& CommonAppHostBuilder::eventAggregator() {
    if (!eventAggregator_) eventAggregator_ = std::make_shared<general::ioc::EventAggregator>();
    return *eventAggregator_;
}

CommonAppHostBuilder& CommonAppHostBuilder::SetServiceContainer(
    std::shared_ptr<general::ioc::IServiceContainer> container) {
    if (serviceContainer().count() > containerOwnRegistrations_) {
        throw InvalidOperationError(
            "Failed to change a ServiceContainer implementation because current implementation is already in use. To "
            "avoid this issue you should call SetServiceContainer on top before any other methods of "
            "IAppHostBuilder.");
    }
    serviceContainer_ = std::move(container);
    // Counting starts afresh, so services already in the supplied container do not block a further
    // exchange. The container must not be null, as it is used at once.
    containerOwnRegistrations_ = serviceContainer_->count();
    return *this;
}

CommonAppHostBuilder& CommonAppHostBuilder::SetEventAggregator(
    std::shared_ptr<general::ioc::IEventAggregator> aggregator) {
    if (eventAggregator().subscribersCount() != 0) {
        throw InvalidOperationError(
            "Failed to change a EventAggregator implementation because current implementation is already in use. To "
            "avoid this issue you should call SetEventAggregator on top before any other methods of "
            "IAppHostBuilder.");
    }
    eventAggregator_ = std::move(aggregator);
    return *this;
}

CommonAppHostBuilder& CommonAppHostBuilder::AddAppLifecycleHandler(AppLifecycleHandler handler) {
    if (handler) appLifecycleDispatcher_->Add(std::move(handler), AppHostLayer::Application, 0);
    return *this;
}

CommonAppHostBuilder& CommonAppHostBuilder::AddPlugin(AppHostPlugin plugin) {
    if (!plugin) return *this;
    // The plug-in joins the hub before its Setup runs, so Setup can already find it through the
    // builder.
    plugins_->AddPlugin(plugin);
    plugin->Setup(*this);
    return *this;
}

std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    // Called for their effect: each getter creates the default object if none was set, so the host
    // does not receive a null pointer.
    serviceContainer();
    eventAggregator();
    return std::make_shared<CommonAppHostAndroid>(serviceContainer_, eventAggregator_, appLifecycleDispatcher_,
                                                  plugins_);
}

std::shared_ptr<IAppHost> AppHost::Instance() {
    auto& attached = TheAttached();
    std::lock_guard guard(attached.lock);
    return attached.host;
}

// Replaces the attached host without the conflict check that AttachAppHost makes; null empties the
// slot.
void AppHost::Instance(std::shared_ptr<IAppHost> host) {
    auto& attached = TheAttached();
    std::lock_guard guard(attached.lock);
    attached.host = std::move(host);
}

void AppHost::AttachAppHost(std::shared_ptr<IAppHost> host) {
    auto& attached = TheAttached();
    std::lock_guard guard(attached.lock);
    if (attached.host == host) return;
    // Only two different hosts conflict; passing null goes on to empty the slot.
    if (attached.host && host) throw InvalidOperationError("Another application host is already active.");
    attached.host = std::move(host);
}

void AppHost::DetachAppHost(const IAppHost& host) {
    auto& attached = TheAttached();
    std::unique_lock guard(attached.lock);
    if (attached.host.get() != &host) {
        // Released before logging, because std::mutex cannot be locked again by the same thread
        // and a log listener might ask for Instance.
        guard.unlock();
        CustomDebug::LogWarning("Failed to detach application host because it is not attached.");
        return;
    }
    attached.host.reset();
}

std::unique_ptr<CommonAppHostBuilder> AppHost::CreateDefault() {
    auto builder = std::make_unique<CommonAppHostBuilder>();
    storage::AddStorageService(*builder);
    return builder;
}

engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder) {
    return ApplyEngineExceptionLogger(builder.Build()->RunAsync());
}

engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder, AppLifecycleHandler handler) {
    // Added before Build, so the handler is in place when the launch is announced.
    builder.AddAppLifecycleHandler(std::move(handler));
    return BuildAndRunAsync(builder);
}

engine::Task<> ApplyEngineExceptionLogger(engine::Task<> task) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        // The error is kept for the log and not thrown again, so whoever awaits this task sees a
        // normal end even after a failed start. The thread line is logged in both cases.
        error = std::current_exception();
    }
    CustomDebug::Log(fmt::format("Thread Id = {}", std::this_thread::get_id()));
    if (error) CustomDebug::LogError(ErrorText(error));
}

void RegisterAppHostTypes(engine::TypeRegistry& types) {
    types.Add<IAppHost>();
    types.Add<CommonAppHost>();
    storage::RegisterStorageTypes(types);
}

}  // namespace modules::vessa
