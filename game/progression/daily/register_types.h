#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// The view scripts of the garage's achievements panel and of its daily tab.
void RegisterDailyMissionScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
