#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// The view scripts of the result screen.
void RegisterResultScreenScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
