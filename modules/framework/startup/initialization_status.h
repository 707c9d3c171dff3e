#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::general::services_initialization {

// How the start-up of a module service or of one of its back ends ended.
enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3, Skipped = 4 };

void Describe(engine::TypeBuilder<InitializationStatus>& type);
const char* ToString(InitializationStatus status);

}  // namespace modules::general::services_initialization
