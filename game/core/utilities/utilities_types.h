#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the shared utility scripts so that templates can use them.
void RegisterCoreUtilitiesTypes(engine::TypeRegistry& types);

}  // namespace game
