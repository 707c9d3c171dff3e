#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// Describes the scripts of the application's life that scenes name: the loader of the game's scene fades through
// the interface's tweens, and the screens' safe area measures the interface's picture.
void RegisterLifecycleScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
