#pragma once

namespace engine {

class AudioSystem;
class TypeRegistry;

// Describes the recipes under Audio/ and the audio source script, made with the game's audio system, so that content
// and templates can name them; lets preloading a template synthesise the clips its sources name; and tells the
// content check how to find a sound key ("Audio/" + the key names a recipe). The application calls it once at start,
// with the audio system that lives as long as the game.
void RegisterAudioTypes(TypeRegistry& types, AudioSystem& audio);

}  // namespace engine
