#include "tools/contentcheck/known_types.h"

#include "engine/base/thread_pool.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/resources/register_types.h"
#include "engine/types/type_registry.h"

namespace tools {

struct KnownTypes::Parts {
    explicit Parts(const std::filesystem::path& contentRoot)
        : video(engine::RendererKind::Software),
          renderer(16, 16),
          pool(0),
          rasters(renderer, pool, contentRoot),
          graphics(renderer, rasters) {}

    engine::Video video;
    engine::Renderer renderer;
    engine::ThreadPool pool;
    engine::RasterCache rasters;
    engine::Graphics graphics;
};

KnownTypes::KnownTypes(const std::filesystem::path& contentRoot) : parts_(std::make_unique<Parts>(contentRoot)) {
    auto& types = engine::Types();
    engine::RegisterResourceTypes(types);
    engine::RegisterRenderTypes(types, parts_->graphics);
}

KnownTypes::~KnownTypes() = default;

}  // namespace tools
