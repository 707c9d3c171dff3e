#pragma once

namespace engine {
class AnimationRunner;
class AudioSystem;
class Graphics;
class MaterialLibrary;
class ParticleRunner;
class TypeRegistry;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace game {

// Describes every type that content can name, the engine's and the game's, so that the game and the content check
// read content with the same types. The graphics, the interface, the audio and the runners are those the drawing
// scripts, controls, sound sources, animations and particle systems will be made with; the graphics' shared materials
// get the looks that the content names them by.
void RegisterContentTypes(engine::TypeRegistry& types, engine::Graphics& graphics, engine::ui::UiSystem& ui,
                          engine::AudioSystem& audio, engine::AnimationRunner& animation,
                          engine::ParticleRunner& particles);

// Gives the shared materials that the content names their look, which no content file holds: "Greyscale" draws its
// pictures in grey (a card that cannot be played, a car not yet won).
void DefineContentMaterials(engine::MaterialLibrary& materials);

}  // namespace game
