#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the currency, fuel, rate-us, subscription, camera, camera-shake, button, advertising, notification,
// announcer, auto-battle and reward-screen assets that content names.
void RegisterOtherDataTypes(engine::TypeRegistry& types);

}  // namespace game
