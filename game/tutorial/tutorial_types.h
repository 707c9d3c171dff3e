#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// Describes the tutorial's view scripts that templates name; they animate through the interface's tweens.
void RegisterTutorialScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
