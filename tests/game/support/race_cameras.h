#pragma once

#include <utility>

#include "engine/render/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/window_shapes.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "tests/engine/render/offscreen_graphics.h"

namespace testsupport {

// The race's two cameras over a picture drawn off screen, 160 × 90 (16:9) until the renderer is resized: the main
// camera, the window's own, of the picture's shape, and the rules' camera, of the widest window's shape whatever the
// picture's; each of `fieldOfView` degrees vertical field of view (60 unless told) and a far plane 200 m off, standing
// `distance` in front of the driving plane at z = 0 (10 m unless told), with its entity in the contexts given.
class RaceCameras {
public:
    explicit RaceCameras(game::Contexts& contexts, float distance = 10, float fieldOfView = 60)
        : main(contexts.camera->CreateEntity()), rules(contexts.camera->CreateEntity()) {
        for (auto [node, lens] : {std::pair{&eye, &view}, std::pair{&rulesEye, &rulesView}}) {
            node->SetPosition({0, 0, -distance});
            lens->SetFieldOfView(fieldOfView);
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

    OffscreenGraphics drawing;
    engine::World world;
    engine::Node& eye = world.CreateNode("MainCamera");
    engine::CameraView& view = eye.AddScript<engine::CameraView>(drawing.graphics);
    engine::Node& rulesEye = world.CreateNode("RulesCamera");
    engine::CameraView& rulesView = rulesEye.AddScript<engine::CameraView>(drawing.graphics);
    game::CameraEntity& main;
    game::CameraEntity& rules;
};

}  // namespace testsupport
