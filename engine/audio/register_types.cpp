/*
 * Registers the audio types and connects them to the rest of the engine: a factory that builds
 * audio sources, a hook that preloads their clips and a check for sound keys. The factory and the
 * hook are kept after the call returns, so they hold the audio system by handle.
 */
#include "engine/audio/register_types.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_recipe.h"
#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types, AudioSystem& audio) {
    types.Add<Waveform>();
    types.Add<FilterKind>();
    types.Add<AudioGroup>();
    types.Add<Envelope>();
    types.Add<Filter>();
    types.Add<SoundLayer>();
    types.Add<AudioRecipe>();
    types.Add<SoundRecipe>();
    types.Add<MusicTrack>();
    types.Add<MusicRecipe>();
    const TypeInfo& source = types.Add<AudioSource>();
    Handle<AudioSystem> owner(&audio);
    // The handle is dereferenced untested, so sources may be created only while the audio system
    // lives.
    SetScriptFactory(source, [owner](Node& node) -> Script& { return node.AddScript<AudioSource>(*owner); });
    Template::AddPreloadHook(
        [owner, source = &source](const TypeInfo& script, std::string_view field, std::string_view value) {
            // Types are compared by address, so only the "clip" field of this very registration
            // starts a preload; an empty value names nothing to make.
            AudioSystem* audio = owner.get();
            if (audio && &script == source && field == "clip" && !value.empty()) audio->bank().Preload(value);
        });
    ContentRequests::SetKeyCheck("sound", [](Resources& resources, std::string_view key, std::string& reason) {
        // The key "Ui/Tap" is looked up as "Audio/Ui/Tap".
        return resources.Find("Audio/" + std::string(key), TypeOf<AudioRecipe>(), reason) != nullptr;
    });
}

}  // namespace engine
