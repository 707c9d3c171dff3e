#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the configuration root and the assets that live beside it, so that content can name them.
void RegisterDataTypes(engine::TypeRegistry& types);

}  // namespace game
