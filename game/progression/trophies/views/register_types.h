#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// The view scripts of the quests' list and of the trophy banners.
void RegisterTrophyScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
