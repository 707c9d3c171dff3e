/*
 * Gives the start-up status and the two service interfaces their registered names, then puts them
 * in the type registry together with the queue configuration types. The status is described by a
 * free function, since an enum can have no member functions, while the interfaces describe
 * themselves through members. Registration ends by requesting the queue configuration as essential
 * content, under the type added just before it.
 */
#include "modules/framework/startup/startup_types.h"

#include "engine/resources/content_requests.h"
#include "engine/types/type_registry.h"
#include "modules/framework/startup/initializable_service.h"
#include "modules/framework/startup/initialization_queue_configuration.h"
#include "modules/framework/startup/initialization_status.h"

namespace modules::general {

namespace services_initialization {

// These value names repeat the strings in ToString, so a new status has to be added in both places
// to read the same in data and in text.
void Describe(engine::TypeBuilder<InitializationStatus>& type) {
    type.Name("Modules.General.ServicesInitialization.InitializationStatus")
        .Value("None", InitializationStatus::None)
        .Value("Success", InitializationStatus::Success)
        .Value("Failed", InitializationStatus::Failed)
        .Value("Warning", InitializationStatus::Warning)
        .Value("Skipped", InitializationStatus::Skipped);
}

// The switch has no default, which lets a compiler warn when an enumerator is left out.
const char* ToString(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::None: return "None";
        case InitializationStatus::Success: return "Success";
        case InitializationStatus::Failed: return "Failed";
        case InitializationStatus::Warning: return "Warning";
        case InitializationStatus::Skipped: return "Skipped";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "";
}

}  // namespace services_initialization

namespace initialization_queue {

void IInitializableService::Describe(engine::TypeBuilder<IInitializableService>& type) {
    type.Name("Modules.General.InitializationQueue.IInitializableService");
}

void IOutsideRequestService::Describe(engine::TypeBuilder<IOutsideRequestService>& type) {
    type.Name("Modules.General.InitializationQueue.IOutsideRequestService");
}

}  // namespace initialization_queue

void RegisterStartupTypes(engine::TypeRegistry& types) {
    types.Add<services_initialization::InitializationStatus>();
    types.Add<initialization_queue::IInitializableService>();
    types.Add<initialization_queue::IOutsideRequestService>();
    types.Add<initialization_queue::SupportedPlarforms>();
    types.Add<initialization_queue::InitializationQueueConfiguration::ServiceBinding>();
    types.Add<initialization_queue::InitializationQueueConfiguration>();
    // Filed after the Add calls, and with the same type as the last of them.
    engine::ContentRequests::Essential("InitializationQueueConfiguration",
                                       engine::TypeOf<initialization_queue::InitializationQueueConfiguration>(),
                                       "the module start-up queue");
}

}  // namespace modules::general
