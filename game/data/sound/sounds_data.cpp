/*
 * Holds the lookup and the content checks of the table that maps an audio key to a clip and its
 * settings. Data::SoundsData() hands the table out through a cache slot, and GetSoundPathByKey
 * answers from its map. RegisterSoundDataTypes makes the types known and requests a check of each
 * audio key, which HasSound answers by walking from the root to the table to the clip. The rules
 * in SoundsData::Describe look at the table alone: they report entries without a clip and cues
 * that must differ but share one.
 */
#include "game/data/sound/sounds_data.h"

#include <map>
#include <mutex>
#include <span>
#include <string>

#include "engine/audio/sound_recipe.h"
#include "engine/base/log.h"
#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot soundsData;

// A sound key is there when the sound table that the configuration root names has an entry for it whose clip names
// a recipe under Audio/.
bool HasSound(engine::Resources& resources, std::string_view key, std::string& reason) {
    // The root is looked up first because it alone says which table is in use; each step needs the
    // result of the one before, so the first failure ends the search.
    const auto* root = static_cast<const Data*>(resources.Find("Data", engine::TypeOf<Data>(), reason));
    if (root == nullptr) return false;
    const auto* table = static_cast<const SoundsData*>(
        resources.Find(Data::WithoutExtension(root->sounds), engine::TypeOf<SoundsData>(), reason));
    if (table == nullptr) return false;
    const auto found = table->soundsKeys.find(std::string(key));
    if (found == table->soundsKeys.end()) {
        reason = "the sound table has no entry for it";
        return false;
    }
    // An entry with the path "ui/tap" is looked up as "Audio/ui/tap".
    return resources.Find("Audio/" + found->second.path, engine::TypeOf<engine::AudioRecipe>(), reason) != nullptr;
}

// Each of the keys that tell the player apart what happens needs a clip that no other of them plays.
void RequireClipsOfTheirOwn(const SoundsData& data, std::span<const std::string_view> keys, std::string_view verb,
                            engine::RuleSink& sink) {
    // Maps a clip to the first key seen with it. If three keys share one clip, the second and the
    // third are each reported against the first.
    std::map<std::string, std::string_view> playedBy;
    for (const std::string_view key : keys) {
        const auto entry = data.soundsKeys.find(std::string(key));
        // Without this skip, two keys with empty paths would count as sharing a clip; the rule in
        // SoundsData::Describe reports empty paths already.
        if (entry == data.soundsKeys.end() || entry->second.path.empty()) continue;
        // On a repeated clip emplace changes nothing and returns the earlier entry, so
        // first->second is the key to name in the message.
        const auto [first, alone] = playedBy.emplace(entry->second.path, key);
        if (!alone) {
            sink.Fail("soundsKeys", std::string(key) + ": " + std::string(verb) + " with the clip " +
                                        entry->second.path + " of " + std::string(first->second) +
                                        "; each needs a sound of its own");
        }
    }
}

}  // namespace

// The type is written game::SoundsData because inside Data the plain name means this method.
const SoundsData* Data::SoundsData() { return Cached<game::SoundsData>(&Data::sounds, soundsData); }

// The pointer leads into the map, so it dangles once UpdateExistAudioKeys or ClearSounds removes
// the entry.
const SoundPath* SoundsData::GetSoundPathByKey(std::string_view soundKey) const {
    const auto found = soundsKeys.find(std::string(soundKey));
    if (found == soundsKeys.end()) {
        engine::log::Error("Sound", "Sound not found! (" + std::string(soundKey) + ")");
        return nullptr;
    }
    return &found->second;
}

void SoundsData::UpdateExistAudioKeys() {
    std::erase_if(soundsKeys, [](const auto& entry) { return !AudioKeys::IsAudioKey(entry.first); });
}

void SoundsData::ClearSounds() { soundsKeys.clear(); }

void SoundSettings::Describe(engine::TypeBuilder<SoundSettings>& type) {
    type.Name("SoundSettings")
        .Constructor<>()
        .Field("categoryType", &SoundSettings::categoryType)
        .Field("volume", &SoundSettings::volume)
        .Field("pitch", &SoundSettings::pitch)
        .Field("delay", &SoundSettings::delay)
        .Field("isLooping", &SoundSettings::isLooping);
}

void SoundPath::Describe(engine::TypeBuilder<SoundPath>& type) {
    type.Name("SoundPath")
        .Constructor<>()
        .Field("path", &SoundPath::path)
        .Field("soundSettings", &SoundPath::soundSettings);
}

void SoundsData::Describe(engine::TypeBuilder<SoundsData>& type) {
    type.Name("SoundsData").Constructor<>().Field("soundsKeys", &SoundsData::soundsKeys);
    type.Rule([](const SoundsData& data, engine::RuleSink& sink) {
        for (const auto& [key, entry] : data.soundsKeys) {
            if (entry.path.empty()) sink.Fail("soundsKeys", key + ": no clip path");
        }
        // Each call starts with an empty map, so clips are compared within one group only: a start
        // cue and a chest cue may play the same clip.
        RequireClipsOfTheirOwn(data, AudioKeys::Ability::STARTS, "starts", sink);
        RequireClipsOfTheirOwn(data, AudioKeys::Ui::Screens::Chest::APPEARANCES, "appears", sink);
        RequireClipsOfTheirOwn(data, AudioKeys::Ui::Screens::Chest::SETTLES, "settles", sink);
        RequireClipsOfTheirOwn(data, AudioKeys::Ui::Screens::Hangar::COUNTER_RISES, "counts up", sink);
    });
}

void RegisterSoundDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    types.Add<SoundSettings>();
    types.Add<SoundPath>();
    types.Add<SoundsData>();
    Data::RequestSubAsset<SoundsData>("sounds", &Data::sounds);
    // Code asks for sounds by the audio keys alone, so the content check asks the table for each of them.
    engine::ContentRequests::SetKeyCheck("sound", HasSound);
    // The types are added on each call, for whichever registry is passed, but the key requests are
    // made once per process, however often this function runs.
    static std::once_flag requested;
    std::call_once(requested, [] {
        for (const std::string& key : AudioKeys::GetAudioKeys())
            engine::ContentRequests::Key("sound", key, "AudioKeys");
    });
}

}  // namespace game
