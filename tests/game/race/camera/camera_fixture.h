#pragma once

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/base/thread_pool.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "game/core/game_composition.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/services.h"
#include "game/core/utilities/game_tweens.h"
#include "game/core/window_shapes.h"
#include "game/data/other/other_data_types.h"
#include "game/model/camera.h"
#include "game/race/camera/camera_service.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {

// The services that the race camera takes: the time, at one step of 1/60 s, and the camera service itself.
class CameraComposition final : public GameComposition {
public:
    explicit CameraComposition(std::shared_ptr<testsupport::StepTime> time) : time_(std::move(time)) {}

    void CreateServices(Contexts& contexts, Services::Properties& services) const override {
        services.timeService = time_;
        services.cameraService = std::make_shared<CameraService>(contexts);
    }
    std::unique_ptr<GameStateFeaturesController> CreateCommonFeatures(Contexts&, Services&) const override {
        return nullptr;
    }
    std::unique_ptr<GameStateFeaturesController> CreateStateFeatures(GameState, std::vector<GameState>&, Contexts&,
                                                                     Services&) const override {
        return nullptr;
    }
    void MigrateAppVersion(Services&) const override {}
    void ProcessPendingPurchases(Services&) const override {}
    void SendStartAnalytics(Services&) const override {}
    GameState TutorialGameState(Services&) const override { return GameState::HangarMain; }

private:
    std::shared_ptr<testsupport::StepTime> time_;
};

// The race camera over a 16:9 picture: a main camera of 60° vertical field of view standing 10 m in front of the
// driving plane at z = 0, its entity, the rules' camera like it but of the widest window's shape whatever the
// picture's, the shipped camera and shake settings, and the tweens that shakes run on.
class CameraTest : public testsupport::ShippedContentTest {
protected:
    CameraTest() {
        RegisterOtherDataTypes(engine::Types());
        eye_.SetPosition({0, 0, -10});
        view_.SetFieldOfView(60);
        view_.SetFarPlane(200);
        mainCamera_.isMain(true);
        mainCamera_.AddCamera(engine::Handle<engine::CameraView>(&view_));
        mainCamera_.AddPosition(eye_.position());
        rulesEye_.SetPosition(eye_.position());
        rulesView_.SetFieldOfView(60);
        rulesView_.SetFarPlane(200);
        rulesView_.SetAspect(WidestWindowAspect);
        rulesCamera_.isRulesCamera(true);
        rulesCamera_.AddCamera(engine::Handle<engine::CameraView>(&rulesView_));
        rulesCamera_.AddPosition(rulesEye_.position());
        time_->delta = 1.0f / 60;
        services_.Initialize(contexts_, CameraComposition(time_));
    }

    // Plays the fixed-step tweens for that long, a step at a time.
    void RunTweens(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) tweens_.FixedUpdate(1.0f / 60);
    }

    engine::Renderer renderer_{160, 90};
    engine::ThreadPool pool_{0};
    engine::RasterCache rasters_{renderer_, pool_, "."};
    engine::Graphics graphics_{renderer_, rasters_};
    engine::World world_;
    engine::Node& eye_ = world_.CreateNode("MainCamera");
    engine::CameraView& view_ = eye_.AddScript<engine::CameraView>(graphics_);
    CameraEntity& mainCamera_ = contexts_.camera->CreateEntity();
    engine::Node& rulesEye_ = world_.CreateNode("RulesCamera");
    engine::CameraView& rulesView_ = rulesEye_.AddScript<engine::CameraView>(graphics_);
    CameraEntity& rulesCamera_ = contexts_.camera->CreateEntity();
    engine::TweenRunner tweens_{7};
    engine::ScopedInstall<engine::TweenRunner*> tweensInstalled_{&GameTweens::Use, &tweens_};
    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    Services services_;
    CameraService& service() { return *services_.cameraService(); }
};

}  // namespace game
