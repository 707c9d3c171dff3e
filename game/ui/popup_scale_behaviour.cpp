/*
 * Grows a popup's card from nothing when its entity is bound and keeps the listed controls hidden
 * and deaf to taps until the tween is killed. Without a card it returns before it hides them, so
 * they stay usable.
 */
#include "game/ui/popup_scale_behaviour.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"

namespace game {

void PopupScaleBehaviour::Describe(engine::TypeBuilder<PopupScaleBehaviour>& type) {
    type.Name("PopupScaleBehaviour").Base<engine::Script>();
    type.Field("popup", &PopupScaleBehaviour::popup)
        .Field("duration", &PopupScaleBehaviour::duration)
        .Field("controls", &PopupScaleBehaviour::controls);
}

void PopupScaleBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices&) {
    engine::Node* target = popup.get();
    if (!target) return;
    // Set before the tween is made, which reads its starting scale from the node.
    target->SetLocalScale({0, 0, 0});
    ShowControls(false);
    engine::Handle<engine::Node> node = popup;
    tweens_
        .To<engine::Vec3>(
            *target, [node] { return node ? node->localScale() : engine::Vec3(1, 1, 1); },
            [node](engine::Vec3 scale) {
                if (node) node->SetLocalScale(scale);
            },
            engine::Vec3(1, 1, 1), duration)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(target)
        .OnKill([self = engine::Handle<PopupScaleBehaviour>(this)] {
            // Tied to the kill, so a growth cut short gives the controls back too, provided this
            // script still exists.
            if (self) self->ShowControls(true);
        });
}

void PopupScaleBehaviour::ShowControls(bool shown) {
    for (const engine::Handle<engine::ui::CanvasGroup>& group : controls) {
        if (!group) continue;
        group->SetAlpha(shown ? 1.0f : 0.0f);
        // A transparent group can still take taps, so both settings change together.
        group->SetBlocksRaycasts(shown);
    }
}

}  // namespace game
