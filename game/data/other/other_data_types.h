#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the currency, fuel, rate-us, subscription, camera-shake, button, advertising and notification assets
// that content names.
void RegisterOtherDataTypes(engine::TypeRegistry& types);

}  // namespace game
