#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the saved chest record, so that the list of hangar chests can be written to and read from the settings
// store.
void RegisterChestsTypes(engine::TypeRegistry& types);

}  // namespace game
