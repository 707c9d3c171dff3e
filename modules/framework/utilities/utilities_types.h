#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::general {

// Describes the utility scripts that content may name (PoolableObject) or that list themselves by type.
void RegisterUtilitiesTypes(engine::TypeRegistry& types);

}  // namespace modules::general
