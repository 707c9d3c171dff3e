#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::platform {

// Describes the platform modules' services and settings assets, so that the start-up queue can make them by name
// and the content can hold their settings.
void RegisterPlatformTypes(engine::TypeRegistry& types);

}  // namespace modules::platform
