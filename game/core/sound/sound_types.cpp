/*
 * Adds SoundBehaviour to the type registry it is given, and keeps no state itself.
 */
#include "game/core/sound/sound_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "game/core/sound/sound_behaviour.h"

namespace game {

void RegisterSoundScripts(engine::TypeRegistry& types) { engine::AddScriptType<SoundBehaviour>(types); }

}  // namespace game
