#pragma once

#include <utility>

#include "engine/base/thread_pool.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/window_shapes.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"

namespace testsupport {

// The race's two cameras over a picture drawn off screen, 160 × 90 (16:9) until the renderer is resized: the main
// camera, the window's own, of the picture's shape, and the rules' camera, of the widest window's shape whatever the
// picture's; each of 60° vertical field of view and a far plane 200 m off, standing 10 m in front of the driving plane
// at z = 0, with its entity in the contexts given.
class RaceCameras {
public:
    explicit RaceCameras(game::Contexts& contexts)
        : main(contexts.camera->CreateEntity()), rules(contexts.camera->CreateEntity()) {
        for (auto [node, lens] : {std::pair{&eye, &view}, std::pair{&rulesEye, &rulesView}}) {
            node->SetPosition({0, 0, -10});
            lens->SetFieldOfView(60);
            lens->SetFarPlane(200);
        }
        rulesView.SetAspect(game::WidestWindowAspect);
        main.isMain(true);
        main.AddCamera(engine::Handle<engine::CameraView>(&view));
        main.AddPosition(eye.position());
        rules.isRulesCamera(true);
        rules.AddCamera(engine::Handle<engine::CameraView>(&rulesView));
        rules.AddPosition(rulesEye.position());
    }

    engine::Renderer renderer{160, 90};
    engine::ThreadPool pool{0};
    engine::RasterCache rasters{renderer, pool, "."};
    engine::Graphics graphics{renderer, rasters};
    engine::World world;
    engine::Node& eye = world.CreateNode("MainCamera");
    engine::CameraView& view = eye.AddScript<engine::CameraView>(graphics);
    engine::Node& rulesEye = world.CreateNode("RulesCamera");
    engine::CameraView& rulesView = rulesEye.AddScript<engine::CameraView>(graphics);
    game::CameraEntity& main;
    game::CameraEntity& rules;
};

}  // namespace testsupport
