#pragma once

#include "engine/base/signal.h"
#include "modules/framework/ioc/object.h"
#include "modules/framework/startup/initialization_status.h"

namespace modules::general::services_initialization {

// One outside back end of a module (an ad network, an analytics back end) that a services initializer starts. It
// reports the end of its start-up once, on any thread, through onServiceInitialized.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual engine::Signal<IInitializable&, InitializationStatus>& onServiceInitialized() = 0;
    // Whether its Initialize runs on a worker thread.
    virtual bool isAsyncInitializationEnabled() const = 0;
    // What must run on the calling thread before a worker-thread Initialize.
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void Initialize() = 0;

    static void Describe(engine::TypeBuilder<IInitializable>& type) {
        type.Name("Modules.General.ServicesInitialization.IInitializable");
    }
};

}  // namespace modules::general::services_initialization
