#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The scripts of the shop's bank cells and of the mini bank.
void RegisterShopViewScripts(engine::TypeRegistry& types);

}  // namespace game
