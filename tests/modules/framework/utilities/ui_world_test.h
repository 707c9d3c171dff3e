#pragma once

#include <gtest/gtest.h>

#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/ui_system.h"

namespace modules::general {

// A world with physics and a user interface over an offscreen picture, for parts that live on both.
class UiWorldTest : public testing::Test {
protected:
    engine::Renderer renderer_{64, 64};
    engine::ThreadPool pool_{0};
    engine::RasterCache rasters_{renderer_, pool_, "."};
    engine::Graphics graphics_{renderer_, rasters_};
    engine::Input input_;
    engine::TweenRunner tweens_;
    engine::ui::UiSystem ui_{graphics_, input_, tweens_};
    engine::World world_;
    engine::PhysicsWorld physics_{world_, engine::PhysicsSettings{}};
};

}  // namespace modules::general
