#pragma once

namespace engine {
class Graphics;
class TypeRegistry;
}  // namespace engine

namespace game {

// Describes the game core's types that content and the A/B manifest name: the entry object, which tells the graphics
// when a state's screen gives way to another's, and the A/B test data.
void RegisterCoreTypes(engine::TypeRegistry& types, engine::Graphics& graphics);

}  // namespace game
