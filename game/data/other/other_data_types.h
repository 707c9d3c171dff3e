#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the currency, fuel, rate-us, subscription, camera-shake, button and advertising assets that content
// names.
void RegisterOtherDataTypes(engine::TypeRegistry& types);

}  // namespace game
