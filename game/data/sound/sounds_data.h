#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/types/sound_category_type.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace game {

// How one sound plays: the category whose group it follows, its volume and pitch, how long it waits and whether it
// repeats until stopped.
struct SoundSettings {
    SoundCategoryType categoryType = SoundCategoryType::None;
    float volume = 1;
    float pitch = 1;
    float delay = 0;
    bool isLooping = false;

    static void Describe(engine::TypeBuilder<SoundSettings>& type);
};

// The clip of a sound, as a resource path under "Audio/", and its settings.
struct SoundPath {
    std::string path;
    SoundSettings soundSettings;

    static void Describe(engine::TypeBuilder<SoundPath>& type);
};

// The sound table: for every audio key, the clip to play and how. The sound service looks each key up here.
class SoundsData {
public:
    // The entry of a key; null, with the error logged, when the table has none.
    const SoundPath* GetSoundPathByKey(std::string_view soundKey) const;

    // Drops every entry whose key is no longer an audio key.
    void UpdateExistAudioKeys();
    void ClearSounds();

    static void Describe(engine::TypeBuilder<SoundsData>& type);

    std::map<std::string, SoundPath> soundsKeys;
};

// Describes the sound table's types for content.
void RegisterSoundDataTypes(engine::TypeRegistry& types);

}  // namespace game
