#pragma once

#include "engine/base/thread_pool.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "tests/support/temporary_folder.h"

namespace testsupport {

// The game's Graphics over a small picture of its own and an empty art folder, for a test whose scripts need one
// (cameras, blur) but draw no art.
struct OffscreenGraphics {
    explicit OffscreenGraphics(int width = 160, int height = 90) : renderer(width, height) {}

    TemporaryFolder art;
    engine::Renderer renderer;
    engine::ThreadPool pool{0};
    engine::RasterCache rasters{renderer, pool, art.path()};
    engine::Graphics graphics{renderer, rasters};
};

}  // namespace testsupport
