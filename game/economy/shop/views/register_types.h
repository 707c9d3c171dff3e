#pragma once

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// The scripts of the shop screen, its cells and the mini bank.
void RegisterShopViewScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
