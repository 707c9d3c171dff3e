#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the shared helper scripts so that templates can use them.
void RegisterCoreUtilitiesTypes(engine::TypeRegistry& types);

}  // namespace game
