/*
 * Gives each scene camera an entity in the camera context and takes that entity away with the
 * camera's object. OnStarted calls the virtual CreateCameraEntity, so the kind of camera decides
 * what is built: the base makes the entity and binds the view, and the two derived kinds call the
 * base and add their own mark. The running game must exist before any of these cameras starts.
 */
#include "game/core/views/camera_entity_behaviour.h"

#include <stdexcept>

#include "engine/render/camera_view.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/core/game_controller.h"
#include "game/core/views/view.h"
#include "game/core/views/view_entity.h"
#include "game/core/window_shapes.h"
#include "game/model/contexts.h"

namespace game {

void CameraEntityBehaviour::Describe(engine::TypeBuilder<CameraEntityBehaviour>& type) {
    type.Name("CameraEntityBehaviour").Base<engine::Script>();
}

void UiCameraEntityBehaviour::Describe(engine::TypeBuilder<UiCameraEntityBehaviour>& type) {
    type.Name("UiCameraEntityBehaviour").Base<CameraEntityBehaviour>();
}

void RulesCameraEntityBehaviour::Describe(engine::TypeBuilder<RulesCameraEntityBehaviour>& type) {
    type.Name("RulesCameraEntityBehaviour")
        .Base<CameraEntityBehaviour>()
        .Field("lensOf", &RulesCameraEntityBehaviour::lensOf_)
        .Required();
}

void CameraEntityBehaviour::OnStarted() { cameraEntity_ = engine::ecs::Ref<CameraEntity>(CreateCameraEntity()); }

// The entity may already have been destroyed elsewhere while the reference was held, so Destroy is
// called only on one that is still enabled.
void CameraEntityBehaviour::OnDestroyed() {
    if (cameraEntity_ && cameraEntity_->entityEnabled()) cameraEntity_->Destroy();
    cameraEntity_.Reset();
}

CameraEntity& CameraEntityBehaviour::CreateCameraEntity() {
    const ViewServices* game = GameController::RunningGame();
    if (!game) throw std::logic_error("A camera of the scene starts before the game that it belongs to");
    CameraContext& cameras = *game->contexts.camera;
    CameraEntity& entity = cameras.CreateEntity();
    if (auto* camera = node().GetScript<engine::CameraView>()) {
        if (camera->isMain()) entity.isMain(true);
        entity.AddCamera(engine::Handle<engine::CameraView>(camera));
    }
    // The position is copied once, at creation; nothing here updates it when the node moves.
    entity.AddPosition(node().position());
    if (auto* view = node().GetScript<IView>()) {
        // The wrapper lives only for this block, so a view that needs the entity later must keep
        // its own clone, as EngineView does.
        ViewEntityOf<CameraEntity> bound(entity);
        view->InitializeView(cameras, bound);
    }
    return entity;
}

CameraEntity& UiCameraEntityBehaviour::CreateCameraEntity() {
    CameraEntity& entity = CameraEntityBehaviour::CreateCameraEntity();
    entity.isUiCamera(true);
    return entity;
}

CameraEntity& RulesCameraEntityBehaviour::CreateCameraEntity() {
    // The lens is copied before the base builds the entity, so a view bound there already meets
    // the final framing. The copy is made once, and lensOf_ must be set by then.
    if (auto* camera = node().GetScript<engine::CameraView>()) {
        camera->SetFieldOfView(lensOf_->fieldOfView());
        camera->SetNearPlane(lensOf_->nearPlane());
        camera->SetFarPlane(lensOf_->farPlane());
        camera->SetAspect(WidestWindowAspect);
    }
    CameraEntity& entity = CameraEntityBehaviour::CreateCameraEntity();
    entity.isRulesCamera(true);
    return entity;
}

}  // namespace game
