#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::general {

// Describes the framework's run-time services (scheduler, data state, statistics) for the container and the start-up
// queue; the application calls it once at start.
void RegisterRuntimeTypes(engine::TypeRegistry& types);

}  // namespace modules::general
