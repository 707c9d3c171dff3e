#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the saved offer records, so that the active offers and their pending time checks can be kept in the
// settings store.
void RegisterOffersTypes(engine::TypeRegistry& types);

}  // namespace game
