#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the game's screen scripts so that templates can use them.
void RegisterUiScripts(engine::TypeRegistry& types);

}  // namespace game
