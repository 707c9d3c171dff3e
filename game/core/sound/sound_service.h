#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/core/service.h"

namespace engine {
class Template;
}
namespace engine::ecs {
class ContextBase;
template <class E>
class Group;
}  // namespace engine::ecs

namespace game {

class AbilityEntity;
class CardEntity;
class CarEntity;
class PrefsService;
class SoundEntity;
enum class SoundCategoryType : int;

// Plays the game's sounds and music: a sound key becomes an entity of the Sound context with the clip and settings
// of the sound table, and one group entity per category carries the volume, mute, pause and stop that its sounds
// follow. The player's sound and music switches mute everything of their kind.
class SoundService final : public Service {
public:
    static constexpr std::string_view TutorCharacterVoiceCounter = "tutor_character_voice_counter";
    static constexpr std::string_view KManCopsVoicesCounter = "k_man_cops_voices_counter";
    static constexpr std::string_view KWomanCopsVoicesCounter = "k_woman_cops_voices_counter";
    static constexpr int MaxTutorVoices = 3;
    static constexpr int MaxCopsVoicesCount = 3;

    SoundService(Contexts& contexts, PrefsService& prefsService);
    ~SoundService() override;

    bool IsMuteSounds() const;
    bool IsMuteMusic() const;
    SoundEntity* MusicEntity() const;

    // Null when the key is not in the sound table (the table logs it).
    SoundEntity* PlaySound(std::string_view key);
    SoundEntity& PlaySound(const std::string& clipPath, float volume, bool isLooping, SoundCategoryType category,
                           float delay, float pitch);
    SoundEntity* PlaySoundWithDelay(std::string_view key, float delay);
    SoundEntity* PlaySoundCard(std::string_view key, CardEntity& card);
    SoundEntity* PlaySoundAbility(std::string_view key, AbilityEntity& ability);
    SoundEntity* PlaySoundCar(std::string_view key, CarEntity& car, bool isStopHandlerPrevSounds, float delay);
    SoundEntity* PlayMusic(std::string_view key);
    // The next of the three tutor voices, waiting `delay` seconds; the turn is stored across starts.
    SoundEntity* PlaySoundTutorialCharacter(float delay);
    // The next of the three police radio voices of a man or a woman.
    SoundEntity* PlayVoiceCops(bool isWoman);

    void StopAllSounds();
    void StopMusic();
    void StopSounds();
    void StopCarSounds(const CarEntity& car);
    void StopAbilitySounds(const AbilityEntity& ability);

    SoundEntity* GetSoundsGroup(SoundCategoryType category) const;
    void MuteSoundsCategory(SoundCategoryType category, bool isMute);
    void PauseSoundsCategory(SoundCategoryType category, bool isPause);
    void StopSoundsCategory(SoundCategoryType category);
    // Sets the group's volume at once, ending a fade that was moving it.
    void SetVolumeSoundsCategory(SoundCategoryType category, float volume);
    void ChangeVolumeSoundsCategory(SoundCategoryType category, float volume, float duration);
    // Fades a sound or group from its current volume to `newVolume` over `duration` seconds, replacing a fade that
    // was already moving it. A null sound is an argument error.
    void ChangeSoundVolume(SoundEntity* sound, float newVolume, float duration);

    // Gives a sound its audio object from the pool of the sound template, with the clip under "Audio/" that its
    // `Asset` names, bound to it and hung under the race world's root. A missing clip is logged and the object is
    // made without one, so that the sound ends at once; without the template (reported when the service is made)
    // the sound stays without a view, as any view whose template is missing.
    void CreateSoundView(engine::ecs::ContextBase& context, SoundEntity& entity);
    // Resets the sound's audio object and returns it to its pool, then destroys the entity, view or not.
    void DestroySoundView(SoundEntity& entity);

    engine::ecs::Group<SoundEntity>& soundGroups() const { return soundGroups_; }
    engine::ecs::Group<SoundEntity>& musics() const { return musics_; }
    engine::ecs::Group<SoundEntity>& sounds() const { return sounds_; }
    engine::ecs::Group<SoundEntity>& carSounds() const { return carSounds_; }
    engine::ecs::Group<SoundEntity>& abilitySounds() const { return abilitySounds_; }
    engine::ecs::Group<SoundEntity>& volumeChangers() const { return volumeChangers_; }

private:
    SoundEntity* PlayNextVoice(std::string_view counterKey, int max, const std::string& keyPrefix);
    SoundEntity* FindVolumeChanger(const SoundEntity& target) const;

    PrefsService& prefsService_;
    const engine::Template* soundPrefab_ = nullptr;
    engine::ecs::Group<SoundEntity>& soundGroups_;
    engine::ecs::Group<SoundEntity>& musics_;
    engine::ecs::Group<SoundEntity>& sounds_;
    engine::ecs::Group<SoundEntity>& carSounds_;
    engine::ecs::Group<SoundEntity>& abilitySounds_;
    engine::ecs::Group<SoundEntity>& volumeChangers_;
};

}  // namespace game
