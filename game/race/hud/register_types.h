#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// The view scripts of the race screen: the card buttons, the energy bar, the way to the finish and the pause panel.
void RegisterRaceHudScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
