#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/android_target.h"
#include "modules/framework/ioc/object.h"
#include "modules/framework/ioc/service_provider.h"
#include "modules/framework/startup/initializable_service.h"
#include "modules/framework/startup/initialization_queue_configuration.h"

namespace engine {
class World;
}

namespace modules::general::initialization_queue {

// Brings the module services up at start, one after another in the order their classes declare, and registers each
// in the framework's container once it is up. Which services exist is content (the queue's configuration). A
// failed service stops the queue unless it reports only a warning. The services that wait on outside servers all
// send their requests before the first service starts (IOutsideRequestService), so that a silent server holds the
// start for its own time-out only, not for the sum of everyone's.
class InitializationQueue {
public:
    // How templates and settings assets named by the configuration become objects; supplied by the engine's scene
    // and resources. An entry whose object cannot be made is skipped.
    struct EngineObjects {
        // Instantiates the template kept across scene loads and returns its component of the given type.
        std::function<ioc::Object(const std::string& address, ioc::Type component)> instantiateTemplate;
        std::function<ioc::Object(const std::string& address, ioc::Type type)> loadAsset;

        // Templates and assets of the current content: a template's copy is kept across scene loads in `world`
        // (also when it lacks the service's script), and the service is its first script of the service's class;
        // an asset is the content's own.
        static EngineObjects Of(engine::World& world);
    };

    // The process-wide queue over the locator's container.
    static InitializationQueue& Instance();
    // Back to an empty queue that has started nothing, as at the process's start, for the next game of the process:
    // the services it made end with the game whose objects they hold.
    void Reset();

    explicit InitializationQueue(ioc::IServiceContainer& container);

    InitializationQueue& SetOnComplete(std::function<void()> onComplete);
    InitializationQueue& SetOnError(
        std::function<void(const ioc::Object& service, InitializationStatus status)> onError);
    void SetStoreTarget(abstraction::AndroidTarget target) { storeTarget_ = target; }
    void SetEngineObjects(EngineObjects objects) { engineObjects_ = std::move(objects); }

    // Queues every binding of the configuration that this store supports, then starts.
    void Apply(const InitializationQueueConfiguration& configuration);
    // Queues a class by its description, from a template or a given asset (or else its parameterless constructor).
    InitializationQueue& AddService(ioc::Type serviceType, std::string servicePrefab = {},
                                    ioc::Object serviceAsset = {});
    template <class T>
    InitializationQueue& AddService(std::string servicePrefab = {}, ioc::Object serviceAsset = {}) {
        return AddService(ioc::TypeOf<T>(), std::move(servicePrefab), std::move(serviceAsset));
    }
    // Makes every configured service, sorts them by rank, has those that wait on outside servers send their requests
    // and starts the first.
    void Apply();

    std::size_t servicesCount() const { return services_.size(); }
    // Raised with each service object just before its initialisation, and after each service is up and registered.
    engine::Signal<const ioc::Object&>& onServicePreInit() { return onServicePreInit_; }
    engine::Signal<>& onServicePostInit() { return onServicePostInit_; }

private:
    struct InitializableService {
        ioc::Type bindTo = nullptr;
        int order = 0;
        ioc::Object serviceAsset;
        std::string servicePrefab;
        ioc::Type serviceType = nullptr;
        ioc::Object registerable;
    };

    bool CheckSeviceSupportPlatform(SupportedPlarforms platforms) const;
    void Append(ioc::Type serviceType, std::string servicePrefab, ioc::Object serviceAsset);
    ioc::Object Create(const InitializableService& entry) const;
    void RunNext();
    void Complete(const InitializableService& entry);
    void Fail(const InitializableService& entry, InitializationStatus status);

    ioc::IServiceContainer& defaultContainer_;
    std::function<void()> onComplete_;
    std::function<void(const ioc::Object&, InitializationStatus)> onError_;
    std::vector<InitializableService> queue_;  // still to run, in run order
    // Those started, owned here until the container takes them (and for good by a service that never registers).
    // A service's callbacks name it by its place in this list, so that one which keeps them owns no reference to
    // itself and is freed with its queue and container; a deque, since a completion starts the next one.
    std::deque<InitializableService> started_;
    std::vector<InitializableService> services_;
    abstraction::AndroidTarget storeTarget_ = abstraction::AndroidTarget::GooglePlay;
    EngineObjects engineObjects_;
    engine::Signal<const ioc::Object&> onServicePreInit_;
    engine::Signal<> onServicePostInit_;
};

}  // namespace modules::general::initialization_queue
