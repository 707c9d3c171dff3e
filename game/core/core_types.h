#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the game core's types that content and the A/B manifest name: the entry object and the A/B test data.
void RegisterCoreTypes(engine::TypeRegistry& types);

}  // namespace game
