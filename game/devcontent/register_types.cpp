/*
 * Adds four view behaviours to the type registry it is given, each as a script type of the engine,
 * with no state kept here.
 */
#include "game/devcontent/register_types.h"

#include "engine/resources/script_types.h"
#include "game/devcontent/ua_views.h"

namespace game {

void RegisterDevContentTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<UaAnnouncersDisableBehaviour>(types);
    engine::AddScriptType<UaCarUiDisableBehaviour>(types);
    engine::AddScriptType<UaHangarLeftUiDisableBehaviour>(types);
    engine::AddScriptType<UaIngameUiDisableBehaviour>(types);
}

}  // namespace game
