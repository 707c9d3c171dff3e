#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::abtest {

// Describes the A/B and sampling types for the container, the start-up queue and the settings store.
void RegisterAbTestTypes(engine::TypeRegistry& types);

}  // namespace modules::abtest
