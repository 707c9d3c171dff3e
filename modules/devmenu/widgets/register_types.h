#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace modules::devmenu {

// Lets content build the developer menu, its tabs and its widgets' views by name.
void RegisterDevMenuTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace modules::devmenu
