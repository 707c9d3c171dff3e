#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the bot data, preset, behaviour record, shell and shell generator types that content names.
void RegisterBotDataTypes(engine::TypeRegistry& types);

}  // namespace game
