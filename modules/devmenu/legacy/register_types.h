#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace modules::devmenu::legacy {

// Lets content build the older developer menu: its canvas, panel, floating button and each kind's control.
void RegisterLegacyDevMenuTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace modules::devmenu::legacy
