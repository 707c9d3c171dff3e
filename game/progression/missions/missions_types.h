#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the saved daily-missions reward, so that it can be written to and read from the settings store.
void RegisterMissionsTypes(engine::TypeRegistry& types);

}  // namespace game
