#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/base/tasks.h"
#include "modules/framework/startup/initializable.h"

namespace engine {
class ThreadPool;
}

namespace modules::general::services_initialization {

// A change of the list of back ends that came up.
struct AvailableServicesChange {
    enum class Kind { Added, Removed };
    Kind kind;
    std::shared_ptr<IInitializable> service;
};

// Starts the outside back ends of one module manager (ad networks, analytics back ends) together, partly on a worker
// thread where a back end asks for it, keeps the list of those that came up, and reports one status on the main
// thread once every back end has answered.
class ServicesInitializer : public engine::Trackable {
public:
    ServicesInitializer() = default;
    virtual ~ServicesInitializer();
    ServicesInitializer(const ServicesInitializer&) = delete;
    ServicesInitializer& operator=(const ServicesInitializer&) = delete;

    // Starts the back ends not already starting; returns at the first wait for a worker. The result comes through
    // onInitialized.
    void Initialize(std::span<const std::shared_ptr<IInitializable>> services);

    // Subscribing is safe from any thread.
    [[nodiscard]] engine::Connection OnInitialized(std::function<void(InitializationStatus)> listener);

    // The back ends that reported a usable state.
    std::vector<std::shared_ptr<IInitializable>> availableServices() const;

    // The worker threads that back ends asking for one start on; without any they start inline. The application
    // sets it once at start.
    static void UseThreadPool(engine::ThreadPool* pool);

protected:
    virtual void BeforeInitializationCallback(InitializationStatus status) {}
    virtual void AfterInitializationCallback(InitializationStatus status) {}
    // Runs under the initializer's lock, on the thread that reported.
    virtual void AvailableServicesOnCollectionChanged(const AvailableServicesChange& change) {}

private:
    engine::Task<> StartBatch(std::vector<std::shared_ptr<IInitializable>> batch);
    void Start(const std::shared_ptr<IInitializable>& service, bool consent);
    void OnServiceInitialized(const std::shared_ptr<IInitializable>& service, InitializationStatus status);
    void RemoveAvailable(const std::shared_ptr<IInitializable>& service);
    void Report(InitializationStatus overall);

    mutable std::recursive_mutex serviceInitializationLock_;
    std::vector<std::shared_ptr<IInitializable>> availableServices_;
    std::vector<std::shared_ptr<IInitializable>> initializingServices_;
    bool isAnyServiceInitializationFailed_ = false;
    std::vector<engine::Connection> serviceConnections_;
    std::recursive_mutex initializedLock_;
    engine::Signal<InitializationStatus> onInitialized_;
};

}  // namespace modules::general::services_initialization
