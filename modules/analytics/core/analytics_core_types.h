#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::analytics {

// Describes the analytics manager, the processor and their settings, so that the start-up queue can make them by name.
void RegisterAnalyticsCoreTypes(engine::TypeRegistry& types);

}  // namespace modules::analytics
