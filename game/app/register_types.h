#pragma once

namespace engine {
class AudioSystem;
class Graphics;
class TypeRegistry;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace game {

// Describes every type that content can name, the engine's and the game's, so that the game and the content check
// read content with the same types. The graphics, the interface and the audio are those the drawing scripts, controls
// and sound sources will be made with.
void RegisterContentTypes(engine::TypeRegistry& types, engine::Graphics& graphics, engine::ui::UiSystem& ui,
                          engine::AudioSystem& audio);

}  // namespace game
