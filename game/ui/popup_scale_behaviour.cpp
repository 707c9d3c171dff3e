#include "game/ui/popup_scale_behaviour.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"

namespace game {

void PopupScaleBehaviour::Describe(engine::TypeBuilder<PopupScaleBehaviour>& type) {
    type.Name("PopupScaleBehaviour").Base<engine::Script>();
    type.Field("popup", &PopupScaleBehaviour::popup).Field("duration", &PopupScaleBehaviour::duration);
}

void PopupScaleBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices&) {
    engine::Node* target = popup.get();
    if (!target) return;
    target->SetLocalScale({0, 0, 0});
    engine::Handle<engine::Node> node = popup;
    tweens_
        .To<engine::Vec3>(
            *target, [node] { return node ? node->localScale() : engine::Vec3(1, 1, 1); },
            [node](engine::Vec3 scale) {
                if (node) node->SetLocalScale(scale);
            },
            engine::Vec3(1, 1, 1), duration)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(target);
}

}  // namespace game
