#pragma once

#include <string>

#include "engine/math/math.h"

namespace engine {

class Graphics;
class Resources;
class TypeRegistry;
template <class T>
class TypeBuilder;

// Describes the drawing scripts (cameras, sprites, lines, trails, sorting groups, canvases) so that templates can add
// them to nodes by name, each made with the game's Graphics; and lets preloading a template rasterise the images its
// sprites name. The application calls it once at start, with the Graphics that lives as long as the game.
void RegisterRenderTypes(TypeRegistry& types, Graphics& graphics);

// An SVG or PNG file of the content seen as an asset: where it is and its native size in reference units. Content
// that names art by address (a sprite's image) is checked against these.
struct ArtFile {
    std::string file;
    Vec2 nativeSize{0, 0};

    static void Describe(TypeBuilder<ArtFile>& type);
};

// Lets the content's resources know .svg and .png files as art.
void AddArtFileKinds(Resources& resources);

}  // namespace engine
