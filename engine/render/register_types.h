#pragma once

namespace engine {

class Graphics;
class TypeRegistry;

// Describes the drawing scripts (cameras, sprites, lines, trails, sorting groups, canvases) so that templates can add
// them to nodes by name, each made with the game's Graphics; and lets preloading a template rasterise the images its
// sprites name. The application calls it once at start, with the Graphics that lives as long as the game.
void RegisterRenderTypes(TypeRegistry& types, Graphics& graphics);

}  // namespace engine
