#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// Describes the game's screen scripts so that templates can use them.
void RegisterUiScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
