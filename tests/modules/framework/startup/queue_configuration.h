#pragma once

#include <string>
#include <vector>

#include "engine/types/type_registry.h"
#include "modules/framework/startup/initialization_queue_configuration.h"

namespace testsupport {

// The service bindings of a start-up queue configuration, open for writing as loaded content writes them: by class
// name, since the authoring calls take only described classes.
inline std::vector<modules::general::initialization_queue::InitializationQueueConfiguration::ServiceBinding>&
BindingsOf(modules::general::initialization_queue::InitializationQueueConfiguration& configuration) {
    using Configuration = modules::general::initialization_queue::InitializationQueueConfiguration;
    const auto& description = engine::TypeOf<Configuration>();
    return *static_cast<std::vector<Configuration::ServiceBinding>*>(
        description.FieldIn(&configuration, *description.Field("serviceBindings")));
}

// A configuration that starts the named services, in this order, on every platform.
inline modules::general::initialization_queue::InitializationQueueConfiguration QueueOf(
    const std::vector<std::string>& serviceClasses) {
    namespace queue = modules::general::initialization_queue;
    queue::InitializationQueueConfiguration configuration;
    auto& bindings = BindingsOf(configuration);
    for (const std::string& serviceClass : serviceClasses) {
        bindings.push_back({serviceClass, {}, {}, queue::SupportedPlarforms::All});
    }
    return configuration;
}

}  // namespace testsupport
