#pragma once

namespace engine {

class Graphics;
class ParticleRunner;
class TypeRegistry;

// Describes particle systems and their renderers so that effects in content can carry them: the systems are made with
// the runner that moves them, the renderers with the game's Graphics. Preloading a template rasterises the pictures its
// particle renderers name.
void RegisterParticleTypes(TypeRegistry& types, ParticleRunner& runner, Graphics& graphics);

}  // namespace engine
