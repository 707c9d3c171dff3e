#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the view scripts that object templates place on their roots, the scripts that bind the scene's cameras
// to their entities, and the asset that names the templates.
void RegisterViewTypes(engine::TypeRegistry& types);

}  // namespace game
