#pragma once

namespace engine {
class Graphics;
class TypeRegistry;
}  // namespace engine

namespace game {

// Describes the blur's script that the interface camera carries; it asks the drawing for the blur.
void RegisterBlurScripts(engine::TypeRegistry& types, engine::Graphics& graphics);

}  // namespace game
