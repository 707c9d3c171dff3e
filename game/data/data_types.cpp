#include "game/data/data_types.h"

#include "engine/types/type_registry.h"
#include "game/data/data.h"

namespace game {

void RegisterDataTypes(engine::TypeRegistry& types) { types.Add<Data>(); }

}  // namespace game
