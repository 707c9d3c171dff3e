#pragma once

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/tween/tween_runner.h"
#include "game/core/game_composition.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/services.h"
#include "game/core/utilities/game_tweens.h"
#include "game/core/window_shapes.h"
#include "game/data/other/other_data_types.h"
#include "game/model/camera.h"
#include "game/race/camera/camera_service.h"
#include "tests/game/support/race_cameras.h"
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

// The race camera over a 16:9 picture: the race's two cameras and their entities, the shipped camera and shake
// settings, and the tweens that shakes run on.
class CameraTest : public testsupport::ShippedContentTest {
protected:
    CameraTest() {
        RegisterOtherDataTypes(engine::Types());
        time_->delta = 1.0f / 60;
        services_.Initialize(contexts_, CameraComposition(time_));
    }

    // Plays the fixed-step tweens for that long, a step at a time.
    void RunTweens(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) tweens_.FixedUpdate(1.0f / 60);
    }

    testsupport::RaceCameras cameras_{contexts_};
    engine::Renderer& renderer_ = cameras_.drawing.renderer;
    engine::World& world_ = cameras_.world;
    engine::Node& eye_ = cameras_.eye;
    engine::CameraView& view_ = cameras_.view;
    CameraEntity& mainCamera_ = cameras_.main;
    engine::Node& rulesEye_ = cameras_.rulesEye;
    engine::CameraView& rulesView_ = cameras_.rulesView;
    CameraEntity& rulesCamera_ = cameras_.rules;
    engine::TweenRunner tweens_{7};
    engine::ScopedInstall<engine::TweenRunner*> tweensInstalled_{&GameTweens::Use, &tweens_};
    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    Services services_;
    CameraService& service() { return *services_.cameraService(); }
};

}  // namespace game
