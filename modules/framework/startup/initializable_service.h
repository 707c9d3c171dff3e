#pragma once

#include <functional>
#include <vector>

#include "modules/framework/ioc/object.h"
#include "modules/framework/ioc/service_provider.h"
#include "modules/framework/startup/initialization_status.h"

namespace modules::general::initialization_queue {

using services_initialization::InitializationStatus;

// A module service that the start-up queue brings up before registering it. It must call exactly one of the two
// callbacks, once, from any thread; the queue waits for it without a time limit.
class IInitializableService {
public:
    virtual ~IInitializableService() = default;
    virtual void InitializeService(
        ioc::IServiceContainer& container, std::function<void()> onComplete,
        std::function<void(IInitializableService& service, InitializationStatus status)> onError) = 0;

    static void Describe(engine::TypeBuilder<IInitializableService>& type);
};

// A module service whose start waits on an outside server. The queue has every such service send its request as
// soon as all the services are made, before the first one starts, so that the servers are waited for side by side
// rather than one after another; each service still comes up in its turn, with the answer that came meanwhile or
// once it comes, so that a service that needs an earlier one's answer still has it.
class IOutsideRequestService {
public:
    virtual ~IOutsideRequestService() = default;
    virtual void SendOutsideRequest() = 0;

    static void Describe(engine::TypeBuilder<IOutsideRequestService>& type);
};

// Declared by a module service class (as an attribute of its type description): its rank in the start-up queue,
// the contract it is registered under once it is up (none: it is never registered) and the contracts it says it
// needs, which the queue does not read.
class InitQueueServiceAttribute {
public:
    explicit InitQueueServiceAttribute(int order) : order_(order) {}
    InitQueueServiceAttribute(int order, ioc::Type bindTo, std::vector<ioc::Type> dependencies = {});

    int order() const { return order_; }
    ioc::Type bindTo() const { return bindTo_; }
    const std::vector<ioc::Type>& dependencies() const { return dependencies_; }

private:
    ioc::Type bindTo_ = nullptr;
    std::vector<ioc::Type> dependencies_;
    int order_ = 0;
};

}  // namespace modules::general::initialization_queue
