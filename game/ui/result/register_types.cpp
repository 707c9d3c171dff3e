/*
 * Adds the result screen's two view scripts, its panels and its continue action, to the type
 * registry.
 */
#include "game/ui/result/register_types.h"

#include "engine/resources/script_types.h"
#include "game/ui/result/result_screen.h"

namespace game {

void RegisterResultScreenScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<ResultScreenPanelsBehaviour>(types);
    engine::AddScriptType<ResultScreenContinueBehaviour>(types);
}

}  // namespace game
