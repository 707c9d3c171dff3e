/*
 * Sets up the engine parts that type registration takes, over one content folder, and registers
 * the content types with engine::Types(). The constructor does all the work: the parts come up
 * first, the registration receives them, then the sorting layers are read from the folder into the
 * graphics. main keeps the object until the check has finished.
 */
#include "tools/contentcheck/known_types.h"

#include "engine/animation/animation_runner.h"
#include "engine/audio/audio_system.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/particles/particle_runner.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/app/register_types.h"

namespace tools {

struct KnownTypes::Parts {
    explicit Parts(const std::filesystem::path& contentRoot)
        : video(engine::RendererKind::Software),
          renderer(16, 16),
          pool(0),
          rasters(renderer, pool, contentRoot),
          graphics(renderer, rasters),
          ui(graphics, input, tweens),
          resources(contentRoot),
          audio(resources, pool, {.openDevice = false}) {}

    // Members are constructed in this order, whatever the initialiser list says, and destroyed in
    // reverse. A part must stay below those its constructor takes, as rasters does below renderer
    // and pool.
    engine::Video video;
    engine::Renderer renderer;
    engine::ThreadPool pool;
    engine::RasterCache rasters;
    engine::Graphics graphics;
    engine::Input input;
    engine::TweenRunner tweens;
    engine::ui::UiSystem ui;
    engine::Resources resources;
    engine::AudioSystem audio;
    engine::AnimationRunner animation;
    engine::ParticleRunner particles;
};

KnownTypes::KnownTypes(const std::filesystem::path& contentRoot) : parts_(std::make_unique<Parts>(contentRoot)) {
    game::RegisterContentTypes(engine::Types(), parts_->graphics, parts_->ui, parts_->audio, parts_->animation,
                               parts_->particles);
    engine::ReadSortingLayers(parts_->resources, parts_->graphics.sortingLayers());
}

// Defined here, where Parts is complete: unique_ptr cannot delete an incomplete type.
KnownTypes::~KnownTypes() = default;

}  // namespace tools
