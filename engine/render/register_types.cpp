/*
 * Registers the render types and teaches the resources to load image files as ArtFile assets.
 * Plain types are just added, while drawing scripts also get a factory that passes Graphics to
 * each new script. A preload hook uses the same Graphics to rasterise sprite images early. An
 * ArtFile keeps a path and a size, no pixels.
 */
#include "engine/render/register_types.h"
#include "engine/render/color_gradient.h"

#include <fstream>
#include <iterator>

#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/graphics.h"
#include "engine/render/image_size.h"
#include "engine/render/line_renderer.h"
#include "engine/render/raster_cache.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/strip_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"

namespace engine {

namespace {

template <class T>
void AddDrawingScript(TypeRegistry& types, Graphics& graphics) {
    const TypeInfo& info = types.Add<T>();
    Handle<Graphics> owner(&graphics);
    // The factory holds its own copy of the handle because it runs after this function has
    // returned; Graphics must still be alive whenever a node gets such a script.
    SetScriptFactory(info, [owner](Node& node) -> Script& { return node.AddScript<T>(*owner); });
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& types, Graphics& graphics) {
    types.Add<CanvasStage>();
    types.Add<ColorGradient::Key>();
    types.Add<ColorGradient>();
    types.Add<SortingLayerSettings>();
    types.Add<WorldRenderer>();
    types.Add<StripRenderer>();
    AddDrawingScript<CameraView>(types, graphics);
    AddDrawingScript<SpriteRenderer>(types, graphics);
    AddDrawingScript<LineRenderer>(types, graphics);
    AddDrawingScript<TrailRenderer>(types, graphics);
    AddDrawingScript<SortingGroup>(types, graphics);
    AddDrawingScript<Canvas>(types, graphics);
    const TypeInfo* sprite = &TypeOf<SpriteRenderer>();
    Handle<Graphics> owner(&graphics);
    Template::AddPreloadHook([owner, sprite](const TypeInfo& script, std::string_view field, std::string_view value) {
        Graphics* graphics = owner.get();
        // Types are matched by address, so a type derived from SpriteRenderer would not count. A
        // null handle or empty value skips the preload.
        if (graphics && &script == sprite && field == "image" && !value.empty())
            graphics->rasters().PreloadNative(value);
    });
}

void ArtFile::Describe(TypeBuilder<ArtFile>& type) { type.Name("ArtFile"); }

void AddArtFileKinds(Resources& resources) {
    auto load = [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<void> {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // extension() keeps the dot and the match is case-sensitive; anything but ".svg" goes to
        // the PNG reader, so another kind sharing this loader needs its own branch.
        const auto size = file.extension() == ".svg" ? ReadSvgSize(bytes) : ReadPngSize(bytes);
        if (!size) {
            error = "the image declares no size";
            return nullptr;
        }
        // The type is erased to void here, so the TypeOf registered with the loader must name what
        // it makes.
        return std::make_shared<ArtFile>(ArtFile{file.string(), *size});
    };
    resources.AddFileKind(".svg", TypeOf<ArtFile>(), load);
    resources.AddFileKind(".png", TypeOf<ArtFile>(), load);
}

}  // namespace engine
