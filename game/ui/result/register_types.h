#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The view scripts of the result screen.
void RegisterResultScreenScripts(engine::TypeRegistry& types);

}  // namespace game
