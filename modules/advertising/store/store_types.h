#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::store {

// The store module's types: the manager and settings that the start-up queue makes by name, and the catalogue's
// records as content writes them.
void RegisterStoreTypes(engine::TypeRegistry& types);

}  // namespace modules::store
