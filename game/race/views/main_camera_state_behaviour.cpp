/*
 * Sets the camera entity's position on game state changes and picks how a canvas scales from its
 * shape. The camera script listens to the game context through a holder and writes to the camera
 * entity it was given, then passes the result to the view service. The canvas script has no
 * listeners: it compares the size on enabling and on every update, and acts only when it has
 * changed.
 */
#include "game/race/views/main_camera_state_behaviour.h"

#include "engine/render/canvas.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "game/core/services.h"
#include "game/core/views/view_service.h"
#include "game/model/contexts.h"
#include "game/types/game_state.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

void MainCameraStateBehaviour::Describe(engine::TypeBuilder<MainCameraStateBehaviour>& type) {
    type.Name("MainCameraStateBehaviour").Base<engine::Script>();
}

void MainCameraStateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* camera = dynamic_cast<CameraEntity*>(&entity);
    if (!camera) return;
    cameraEntity_ = engine::ecs::Ref<CameraEntity>(*camera);
    camera->ReplaceRelativePosition({0, 0, 0});
    // The holder belongs to this script, so DestroyListeners must destroy it to end the
    // subscription.
    gameListener_.Create(*game.contexts.game).AddAnyGameStateListener(engine::Handle<MainCameraStateBehaviour>(this));
    viewService_ = game.services.viewService();
}

void MainCameraStateBehaviour::DestroyListeners() {
    gameListener_.Destroy();
    cameraEntity_.Reset();
    viewService_ = nullptr;
}

void MainCameraStateBehaviour::OnAnyGameState(GameEntity&, GameState state) {
    // A state change can arrive when the camera reference is empty or its entity disabled; neither
    // may be written to.
    if (!cameraEntity_ || !cameraEntity_->entityEnabled()) return;
    CameraEntity& camera = *cameraEntity_;
    switch (state) {
        case GameState::HangarMain:
        case GameState::HangarCards:
        case GameState::HangarCars:
            camera.ReplaceRelativePosition({0, 0, 0});
            camera.ReplacePosition(HangarPosition);
            break;
        case GameState::Start:
            camera.ReplaceRelativePosition({0, 0, 0});
            camera.ReplacePosition(StartPosition);
            break;
        default: break;
    }
    // States outside the switch leave the position alone, so there may be none yet to copy. The
    // raw position is matched to it after the switch, so that it takes the new resting point and
    // not the old one.
    if (!camera.hasPosition()) return;
    camera.ReplaceRawPosition(camera.position().value);
    if (viewService_) viewService_->SetPosition(camera);
}

void CanvasScalerMatchSetter::Describe(engine::TypeBuilder<CanvasScalerMatchSetter>& type) {
    type.Name("CanvasScalerMatchSetter").Base<engine::Script>();
}

void CanvasScalerMatchSetter::OnCreated() {
    canvasScaler_ = node().GetScript<engine::Canvas>();
    canvasTransform_ = node().GetScript<engine::ui::RectTransform>();
}

void CanvasScalerMatchSetter::Refresh() {
    if (!canvasScaler_ || !canvasTransform_) return;
    const engine::Vec2 size = canvasTransform_->size();
    using modules::general::NumericExtension;
    // Starts from a previous size of 0 by 0, so the first real size passes through and sets the
    // match.
    if (NumericExtension::Approximately(size.x, previousCanvasSize_.x) &&
        NumericExtension::Approximately(size.y, previousCanvasSize_.y)) {
        return;
    }
    // 0 follows the width, 1 the height. 1024 by 768 is about 1.33 and gives 0; 1920 by 1080 is
    // about 1.78 and gives 1. The height is tested first to avoid dividing by zero, and a canvas
    // without height gets 1.
    canvasScaler_->SetMatch(size.y > 0 && size.x / size.y < MinAspectToWidthScale ? 0.0f : 1.0f);
    previousCanvasSize_ = size;
}

}  // namespace game
