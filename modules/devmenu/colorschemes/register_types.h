#pragma once

namespace engine {
class Graphics;
class TypeRegistry;
}  // namespace engine

namespace modules::devmenu {

// Lets content hold colour schemes and their listeners; the schemes colour the shared materials of this drawing side.
void RegisterColorSchemeTypes(engine::TypeRegistry& types, engine::Graphics& graphics);

}  // namespace modules::devmenu
