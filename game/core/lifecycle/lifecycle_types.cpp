/*
 * Registers two scripts and gives each a factory, since their constructors take engine objects
 * that must be supplied when a node gets the script. The factories share a handle to the interface
 * system and ask it for tweens and graphics at that point, not at registration.
 */
#include "game/core/lifecycle/lifecycle_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/core/lifecycle/safe_area.h"
#include "game/core/lifecycle/scene_loader.h"

namespace game {

void RegisterLifecycleScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::TypeInfo& loader = types.Add<SceneLoader>();
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    engine::SetScriptFactory(loader, [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<SceneLoader>(owner->tweens(), owner->graphics());
    });
    const engine::TypeInfo& safeArea = types.Add<SafeArea>();
    engine::SetScriptFactory(safeArea, [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<SafeArea>(owner->graphics());
    });
}

}  // namespace game
