#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::advertising {

// The ad module's types: the manager the start-up queue creates by name, its settings, the A/B data and the ad
// network's settings asset.
void RegisterAdvertisingTypes(engine::TypeRegistry& types);

}  // namespace modules::advertising
