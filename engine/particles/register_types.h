#pragma once

namespace engine {

class ParticleRunner;
class TypeRegistry;
namespace ui {
class UiSystem;
}

// Describes particle systems and what draws them, in the world and on canvases, so that effects in content can carry
// them: the systems are made with the runner that moves them, the drawing with the game's interface and its Graphics.
// Preloading a template rasterises the pictures its particle renderers name.
void RegisterParticleTypes(TypeRegistry& types, ParticleRunner& runner, ui::UiSystem& ui);

}  // namespace engine
