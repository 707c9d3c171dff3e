/*
 * Places a label over the car held by the selected slot. A moved car body and a new selection both
 * lead to UpdateLabelPosition, which projects two points of the car to window pixels, turns them
 * into interface points and leaves the move to a delayed tween. CreateListeners has to come first,
 * because it fetches the camera context and the groups that the update reads. DestroyListeners
 * stops the events and any move still waiting.
 */
#include "game/ui/centered_label_on_car_behaviour.h"

#include "engine/ecs/group.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/types/position_provider.h"

namespace game {

void CenteredLabelOnCarBehaviour::Describe(engine::TypeBuilder<CenteredLabelOnCarBehaviour>& type) {
    type.Name("CenteredLabelOnCarBehaviour").Base<engine::Script>();
    type.Field("labelRoot", &CenteredLabelOnCarBehaviour::labelRoot);
}

void CenteredLabelOnCarBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    Contexts& contexts = game.contexts;
    cameras_ = contexts.camera.get();
    selectedSlots_ = &contexts.slot->GetGroup(SlotMatcher::AllOf({SlotMatcher::Selected(), SlotMatcher::Slot()}));
    // Membership in this group ensures the slotHandler and bodyPosition components that the update
    // reads without asking for them first.
    slotCars_ = &contexts.car->GetGroup(
        CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::SlotHandler(), CarMatcher::BodyPosition()}));
    engine::Handle<CenteredLabelOnCarBehaviour> self(this);
    carBodyPositionListener_.Create(*contexts.car).AddCarAnyBodyPositionListener(self);
    slotSelectEntityListener_.Create(*contexts.slot).AddSlotAnySelectedListener(self);
}

void CenteredLabelOnCarBehaviour::DestroyListeners() {
    carBodyPositionListener_.Destroy();
    slotSelectEntityListener_.Destroy();
    // A move may still be waiting out its delay; without this it would shift the label after the
    // view was unbound.
    sequence_.Kill();
}

void CenteredLabelOnCarBehaviour::OnAnyBodyPosition(CarEntity&, engine::Handle<IPositionProvider>) {
    UpdateLabelPosition();
}

void CenteredLabelOnCarBehaviour::OnAnySelected(SlotEntity&) { UpdateLabelPosition(); }

void CenteredLabelOnCarBehaviour::UpdateLabelPosition() {
    const SlotEntity* slot = selectedSlots_ ? selectedSlots_->GetSingleEntity() : nullptr;
    const CameraEntity* gameCamera = cameras_ ? cameras_->mainEntity() : nullptr;
    // slotCars_ needs no check of its own: it is set together with selectedSlots_, and without
    // that group there is no slot to get past this line.
    if (!slot || !gameCamera || !labelRoot) return;
    const engine::Camera camera = gameCamera->camera().value->camera();
    const engine::Vec2 view = ui_.graphics().viewSize();
    for (const auto& car : slotCars_->GetEntities(buffer_)) {
        if (car->slotHandler().handler.get() != slot) continue;
        const auto body = camera.Project(car->bodyPosition().value->GetPosition(), view);
        const auto turning = camera.Project(car->bodyRotationRoot().value->position(), view);
        if (!body || !turning) continue;  // behind the camera: nothing on the screen to stand over
        const engine::Vec3 across = InterfacePointAt(engine::Vec2(*body));
        const engine::Vec3 up = InterfacePointAt(engine::Vec2(*turning));
        // With the body at interface point (120, 300) and the turning part at (135, 340), a label
        // at depth 5 goes to (120, 340, 5): its own depth is kept.
        const engine::Vec3 target{across.x, up.y, labelRoot->node().position().z};
        // Dropping the waiting move restarts the delay: for changes at 0 and 0.03 seconds, the
        // label moves once, at about 0.08, to the later target.
        sequence_.Kill();
        // The callback runs later, so it holds its own handle and checks it again, in case the
        // label has gone by then.
        engine::Handle<engine::ui::RectTransform> label = labelRoot;
        sequence_ = ui_.tweens().Sequence(*this).AppendInterval(kFollowDelaySeconds).AppendCallback([label, target] {
            if (label) label->node().SetPosition(target);
        });
    }
}

// Reads labelRoot unchecked, so the caller must have made sure that it is set, as
// UpdateLabelPosition does.
engine::Vec3 CenteredLabelOnCarBehaviour::InterfacePointAt(engine::Vec2 pixel) const {
    const engine::Node& label = labelRoot->node();
    const engine::Vec2 onCanvas = ui_.PixelToCanvas(label, pixel);
    // The canvas lays the label out in the rectangle above it; that rectangle's frame leads back to the world.
    const engine::ui::RectTransform* frame = label.parent() ? engine::ui::RectOf(*label.parent()) : nullptr;
    // With no rectangle above the label, the canvas point itself serves as the world point, at
    // depth 0.
    if (!frame) return {onCanvas, 0};
    // Read from right to left: canvas to the frame's local space, then to the world. If toCanvas
    // shifts by (100, 0) and localToWorld scales by 0.01, canvas point (150, 20) becomes local
    // (50, 20), then world (0.5, 0.2). The final 1 in the vector lets the shifts count.
    const glm::mat4 canvasToWorld = frame->node().localToWorld() * glm::inverse(frame->toCanvas());
    return engine::Vec3(canvasToWorld * glm::vec4(onCanvas, 0, 1));
}

}  // namespace game
