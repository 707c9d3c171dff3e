#include "tools/contentcheck/known_types.h"

#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/resources/register_types.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"

namespace tools {

struct KnownTypes::Parts {
    explicit Parts(const std::filesystem::path& contentRoot)
        : video(engine::RendererKind::Software),
          renderer(16, 16),
          pool(0),
          rasters(renderer, pool, contentRoot),
          graphics(renderer, rasters),
          ui(graphics, input, tweens) {}

    engine::Video video;
    engine::Renderer renderer;
    engine::ThreadPool pool;
    engine::RasterCache rasters;
    engine::Graphics graphics;
    engine::Input input;
    engine::TweenRunner tweens;
    engine::ui::UiSystem ui;
};

KnownTypes::KnownTypes(const std::filesystem::path& contentRoot) : parts_(std::make_unique<Parts>(contentRoot)) {
    auto& types = engine::Types();
    engine::RegisterResourceTypes(types);
    engine::RegisterRenderTypes(types, parts_->graphics);
    engine::ui::RegisterUiTypes(types, parts_->ui);
}

KnownTypes::~KnownTypes() = default;

}  // namespace tools
