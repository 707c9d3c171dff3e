#pragma once

namespace engine {
class AnimationRunner;
class AudioSystem;
class Graphics;
class ParticleRunner;
class TypeRegistry;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace game {

// Describes every type that content can name, the engine's and the game's, so that the game and the content check
// read content with the same types. The graphics, the interface, the audio and the runners are those the drawing
// scripts, controls, sound sources, animations and particle systems will be made with.
void RegisterContentTypes(engine::TypeRegistry& types, engine::Graphics& graphics, engine::ui::UiSystem& ui,
                          engine::AudioSystem& audio, engine::AnimationRunner& animation,
                          engine::ParticleRunner& particles);

}  // namespace game
