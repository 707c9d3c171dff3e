#include "game/data/sound/sounds_data.h"

#include <string>

#include "engine/base/log.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot soundsData;

}  // namespace

const SoundsData* Data::SoundsData() { return Cached<game::SoundsData>(&Data::sounds, soundsData); }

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
    });
}

void RegisterSoundDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    types.Add<SoundSettings>();
    types.Add<SoundPath>();
    types.Add<SoundsData>();
}

}  // namespace game
