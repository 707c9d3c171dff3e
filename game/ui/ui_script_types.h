#pragma once

#include "engine/base/handle.h"
#include "engine/resources/script_types.h"
#include "engine/ui/ui_system.h"

namespace game {

// Describes a script that animates through the interface's tween runner, which templates add to nodes by name.
template <class T>
void AddTweening(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::TypeInfo& info = types.Add<T>();
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    engine::SetScriptFactory(
        info, [owner](engine::Node& node) -> engine::Script& { return node.AddScript<T>(owner->tweens()); });
}

// Describes a script that works with the interface itself.
template <class T>
void AddWithUi(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::TypeInfo& info = types.Add<T>();
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    engine::SetScriptFactory(info,
                             [owner](engine::Node& node) -> engine::Script& { return node.AddScript<T>(*owner); });
}

}  // namespace game
