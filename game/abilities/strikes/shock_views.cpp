/*
 * Animates the sight over a shock's target with three tweens on two nodes. The turn and the
 * breathing start when the script is created and loop without end on the inner node. The
 * closing-in starts once the view is bound to an entity that aims at the player, and it drives the
 * outer node, so the two scales multiply instead of overwriting each other.
 */
#include "game/abilities/strikes/shock_views.h"

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/ability.h"

namespace game {

namespace {

// Keeps a node's scale uniform at `scale` while a tween drives it.
std::function<void(float)> ScaleOf(engine::Handle<engine::Node> node) {
    // The node's handle is captured by value and checked at each step, since the node may be gone
    // while the tween still runs.
    return [node](float scale) {
        if (node) node->SetLocalScale({scale, scale, scale});
    };
}

}  // namespace

void ShockTargetBehaviour::Describe(engine::TypeBuilder<ShockTargetBehaviour>& type) {
    type.Name("ShockTargetBehaviour").Base<engine::Script>();
    type.Field("mainRoot", &ShockTargetBehaviour::mainRoot)
        .Field("playerScaleRoot", &ShockTargetBehaviour::playerScaleRoot);
}

void ShockTargetBehaviour::OnCreated() {
    engine::Node* sight = mainRoot.get();
    if (sight == nullptr) return;
    // A half turn while it breathes in, another while it breathes out: one even turn a cycle.
    const engine::Handle<engine::Node> turning = mainRoot;
    // Each step is set from this starting rotation, not added to the last one, so no error builds
    // up. After half a second of the two-second cycle the sight stands at -90 degrees, and -360
    // meets the start without a jump.
    const engine::Quat start = sight->localRotation();
    turn_ = tweens_
                .Virtual(engine::Owner(*this), 0, -360, 2 * kHalfTurnSeconds,
                         [turning, start](float degrees) {
                             if (turning) {
                                 turning->SetLocalRotation(
                                     start * glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 0, 1)));
                             }
                         })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1);
    // Yoyo runs the scale from 1 to 0.8 in one second and back in the next.
    breath_ = tweens_.Virtual(engine::Owner(*this), 1, kBreathScale, kHalfTurnSeconds, ScaleOf(mainRoot))
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

// Two of these tweens loop forever and would not end by themselves.
void ShockTargetBehaviour::OnDestroyed() {
    turn_.Kill();
    breath_.Kill();
    closing_.Kill();
}

void ShockTargetBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    engine::Node* closing = playerScaleRoot.get();
    if (closing == nullptr) return;
    // The scale is reset before the aim is checked, so a sight that is not aimed at the player
    // stands at full size.
    closing->SetLocalScale({1, 1, 1});
    const auto* indicator = dynamic_cast<const AbilityEntity*>(&entity);
    if (indicator == nullptr || !indicator->isEnemyAim()) return;
    closing_.Kill();
    closing_ =
        tweens_.Virtual(engine::Owner(*this), kPlayerStartScale, 1, kPlayerCloseSeconds, ScaleOf(playerScaleRoot));
    game.services.soundService()->PlaySound(AudioKeys::Ability::Shock::SET_TARGET);
}

void RegisterShockViewTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::Handle<engine::ui::UiSystem> owner(&ui);
    // The factory holds a handle to the interface and asks it for the tweens when a script is
    // made, not at registration.
    engine::SetScriptFactory(types.Add<ShockTargetBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<ShockTargetBehaviour>(owner->tweens());
    });
}

}  // namespace game
