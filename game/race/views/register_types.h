#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// The types of the race's views: the car rig and the scripts that dress and move a car's view.
void RegisterRaceViewTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
