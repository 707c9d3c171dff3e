/*
 * Registers the tutorial hand's script with a factory that asks the UI system for its tweens each
 * time a hand is added, so that system must still exist then.
 */
#include "game/race/tutorial/tutorial_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/race/tutorial/tutorial_hand_behaviour.h"

namespace game {

void RegisterTutorialScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::TypeInfo& hand = types.Add<TutorialHandBehaviour>();
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    engine::SetScriptFactory(hand, [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<TutorialHandBehaviour>(owner->tweens());
    });
}

}  // namespace game
