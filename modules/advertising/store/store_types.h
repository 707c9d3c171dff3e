#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::store {

// Where the content keeps the catalogue, and the kind of content key that names one of its items: code that reads
// product identifiers from other content asks for each as a key of this kind, and the content check then reports
// one that the catalogue lacks.
inline constexpr const char* CatalogueAddress = "Store/StoreSettings";
inline constexpr const char* StoreItemKeyKind = "store item";

// The store module's types: the manager and settings that the start-up queue makes by name, and the catalogue's
// records as content writes them; also the catalogue's address and the check of store item keys.
void RegisterStoreTypes(engine::TypeRegistry& types);

}  // namespace modules::store
