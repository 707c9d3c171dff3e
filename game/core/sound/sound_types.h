#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Describes the sound's script that content names: the source that plays a sound entity.
void RegisterSoundScripts(engine::TypeRegistry& types);

}  // namespace game
