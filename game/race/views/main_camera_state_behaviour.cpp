#include "game/race/views/main_camera_state_behaviour.h"

#include "engine/types/type_builder.h"
#include "game/core/services.h"
#include "game/core/views/view_service.h"
#include "game/model/contexts.h"
#include "game/types/game_state.h"

namespace game {

void MainCameraStateBehaviour::Describe(engine::TypeBuilder<MainCameraStateBehaviour>& type) {
    type.Name("MainCameraStateBehaviour").Base<engine::Script>();
}

void MainCameraStateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* camera = dynamic_cast<CameraEntity*>(&entity);
    if (!camera) return;
    cameraEntity_ = engine::ecs::Ref<CameraEntity>(*camera);
    camera->ReplaceRelativePosition({0, 0, 0});
    gameListener_.Create(*game.contexts.game).AddAnyGameStateListener(engine::Handle<MainCameraStateBehaviour>(this));
    viewService_ = game.services.viewService();
}

void MainCameraStateBehaviour::DestroyListeners() {
    gameListener_.Destroy();
    cameraEntity_.Reset();
    viewService_ = nullptr;
}

void MainCameraStateBehaviour::OnAnyGameState(GameEntity&, GameState state) {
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
    if (!camera.hasPosition()) return;
    camera.ReplaceRawPosition(camera.position().value);
    if (viewService_) viewService_->SetPosition(camera);
}

}  // namespace game
