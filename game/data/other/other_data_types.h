#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the currency, fuel and rate-us assets that content names.
void RegisterOtherDataTypes(engine::TypeRegistry& types);

}  // namespace game
