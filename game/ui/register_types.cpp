#include "game/ui/register_types.h"

#include "engine/resources/script_types.h"
#include "game/ui/loading_bar.h"

namespace game {

void RegisterUiScripts(engine::TypeRegistry& types) { engine::AddScriptType<LoadingBar>(types); }

}  // namespace game
