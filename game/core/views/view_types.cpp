#include "game/core/views/view_types.h"

#include "engine/resources/script_types.h"
#include "game/core/views/engine_view.h"

namespace game {

void RegisterViewTypes(engine::TypeRegistry& types) { engine::AddScriptType<EngineView>(types); }

}  // namespace game
