#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the race, race group, mini-event and race reward types that content names.
void RegisterRacesDataTypes(engine::TypeRegistry& types);

}  // namespace game
