/*
 * Turns sound keys into entities that describe what to play, and gives those entities their audio
 * objects. The keyed Play methods all end in PlaySound, which creates the entity; the wrappers
 * then add an owner or a delay to it. Stopping, muting and pausing only set marks on entities, and
 * SoundBehaviour carries them over to the audio source. Pooled audio objects are handled in two
 * places: CreateSoundView takes one and binds it, DestroySoundView resets it and lets it go.
 */
#include "game/core/sound/sound_service.h"

#include <stdexcept>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ecs/group.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/sound/sound_behaviour.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/core/views/view_entity.h"
#include "game/data/data.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/sound.h"
#include "game/types/sound_category_type.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace game {

using engine::ecs::Matcher;

// carSounds_, abilitySounds_ and volumeChangers_ each require the component that their walkers
// below read without a check: the handler, the ability handler and the sound target. Loosening a
// matcher means adding that check.
SoundService::SoundService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts),
      prefsService_(prefsService),
      soundGroups_(contexts.sound->GetGroup(SoundMatcher::SoundGroup())),
      musics_(contexts.sound->GetGroup(Matcher::AllOf({SoundMatcher::SoundMusic(), SoundMatcher::SoundVolume()}))),
      sounds_(contexts.sound->GetGroup(Matcher::AllOf({SoundMatcher::Sound(), SoundMatcher::SoundVolume()}))),
      carSounds_(contexts.sound->GetGroup(
          Matcher::AllOf({SoundMatcher::Sound(), SoundMatcher::Handler(), SoundMatcher::SoundVolume()}))),
      abilitySounds_(contexts.sound->GetGroup(
          Matcher::AllOf({SoundMatcher::Sound(), SoundMatcher::AbilityHandler(), SoundMatcher::SoundVolume()}))),
      volumeChangers_(contexts.sound->GetGroup(Matcher::AllOf(
          {SoundMatcher::SoundVolumeChanger(), SoundMatcher::TimeRemaining(), SoundMatcher::SoundTarget(),
           SoundMatcher::SoundChangeVolumeDuration(), SoundMatcher::SoundVolume()}))) {
    // With no path the template stays null; sounds are still created as entities, but
    // CreateSoundView returns early for them.
    if (const AssetPaths* paths = Data::Assets(); paths != nullptr && !paths->soundPrefabPath.empty()) {
        soundPrefab_ = Data::Load<engine::Template>(std::string(AssetPaths::ResourcesPath) + paths->soundPrefabPath);
    }
}

SoundService::~SoundService() = default;

bool SoundService::IsMuteSounds() const {
    const MetaEntity* entity = contexts_.meta->soundsEntity();
    // Without the entity that holds the setting the answer is muted, not audible.
    return entity == nullptr || !entity->sounds().isSelected;
}

bool SoundService::IsMuteMusic() const {
    const MetaEntity* entity = contexts_.meta->musicEntity();
    return entity == nullptr || !entity->music().isSelected;
}

// A replaced track lives on until its view reports it stopped, so the current one is the newest that is not stopping.
SoundEntity* SoundService::MusicEntity() const {
    SoundEntity* current = nullptr;
    SoundEntity* newest = nullptr;
    contexts_.sound->GetGroup(SoundMatcher::SoundMusic()).ForEach([&](SoundEntity& music) {
        newest = &music;
        if (!music.isSoundStop()) current = &music;
    });
    // The last track visited wins in both variables, so the result rests on the group's order. If
    // every track is stopping, the last of them is returned; null means there is no music entity
    // at all.
    return current != nullptr ? current : newest;
}

// Null also when the sound table itself is absent, so callers must check before adding components.
SoundEntity* SoundService::PlaySound(std::string_view key) {
    const game::SoundsData* table = Data::SoundsData();
    if (table == nullptr) return nullptr;
    const SoundPath* entry = table->GetSoundPathByKey(key);
    if (entry == nullptr) return nullptr;
    const SoundSettings& settings = entry->soundSettings;
    return &PlaySound(entry->path, settings.volume, settings.isLooping, settings.categoryType, settings.delay,
                      settings.pitch);
}

SoundEntity& SoundService::PlaySound(const std::string& clipPath, float volume, bool isLooping,
                                     SoundCategoryType category, float delay, float pitch) {
    SoundEntity& entity = contexts_.sound->CreateEntity();
    entity.AddAsset(clipPath);
    if (category == SoundCategoryType::Music) {
        entity.isSoundMusic(true);
    } else {
        entity.isSound(true);
    }
    // Set from the start, even for a delayed sound. SoundBehaviour leaves the mark alone while the
    // delay or a pause lasts and clears it once the source is no longer playing.
    entity.isSoundPlaying(true);
    entity.isSoundLooping(isLooping);
    entity.AddSoundVolume(volume);
    entity.AddSoundPitch(pitch);
    entity.AddSoundCategory(category);
    // Zero or less adds no component, and it is the absence of the component that lets the binding
    // start the clip at once.
    if (delay > 0) entity.AddSoundDelay(delay);
    // A category without a group entity leaves the sound with no target group; its own volume,
    // mute and pause then apply alone.
    if (SoundEntity* group = GetSoundsGroup(category)) entity.AddSoundTargetGroup(*group);
    return entity;
}

SoundEntity* SoundService::PlaySoundWithDelay(std::string_view key, float delay) {
    SoundEntity* sound = PlaySound(key);
    // Replace rather than Add, because the table's settings may already have given the sound a
    // delay. The caller's value wins: 0.5 in the table and 2 here leave 2.
    if (sound != nullptr) sound->ReplaceSoundDelay(delay);
    return sound;
}

SoundEntity* SoundService::PlaySoundCard(std::string_view key, CardEntity& card) {
    SoundEntity* sound = PlaySound(key);
    if (sound != nullptr) sound->AddCardHandler(card);
    return sound;
}

SoundEntity* SoundService::PlaySoundAbility(std::string_view key, AbilityEntity& ability) {
    SoundEntity* sound = PlaySound(key);
    if (sound == nullptr) return nullptr;
    sound->AddAbilityHandler(ability);
    // An ability's sound also takes over the ability's handler, so StopCarSounds for that car
    // stops it as well.
    if (ability.hasHandler()) sound->AddHandler(ability.handler().value);
    return sound;
}

SoundEntity* SoundService::PlaySoundCar(std::string_view key, CarEntity& car, bool isStopHandlerPrevSounds,
                                        float delay) {
    // Must come before the new sound receives its handler, or that sound would be stopped too. It
    // happens even when the key turns out to be unknown.
    if (isStopHandlerPrevSounds) StopCarSounds(car);
    SoundEntity* sound = PlaySound(key);
    if (sound == nullptr) return nullptr;
    sound->AddHandler(car);
    // Only a positive delay overrides the table's; passing 0 keeps the one from the settings.
    if (delay > 0) sound->ReplaceSoundDelay(delay);
    return sound;
}

SoundEntity* SoundService::PlayMusic(std::string_view key) {
    // Has to run first, since a new track would join musics_ and be marked to stop with the old
    // one. An unknown key therefore still ends the current music.
    StopMusic();
    return PlaySound(key);
}

SoundEntity* SoundService::PlaySoundTutorialCharacter(float delay) {
    SoundEntity* sound = PlayNextVoice(TutorCharacterVoiceCounter, MaxTutorVoices, "character_tutorial_blabla_");
    if (sound != nullptr) sound->ReplaceSoundDelay(delay);
    return sound;
}

SoundEntity* SoundService::PlayVoiceCops(bool isWoman) {
    // Men and women have separate counters, so playing one leaves the other's turn where it was.
    return isWoman ? PlayNextVoice(KWomanCopsVoicesCounter, MaxCopsVoicesCount, "character_police_radio_woman_")
                   : PlayNextVoice(KManCopsVoicesCounter, MaxCopsVoicesCount, "character_police_radio_man_");
}

// A stored turn outside the cycle plays nothing and starts the cycle again.
SoundEntity* SoundService::PlayNextVoice(std::string_view counterKey, int max, const std::string& keyPrefix) {
    const int counter = ReadSavedCount(prefsService_, counterKey, "Sound");
    // The stored turn counts from 0 and the keys from 1. With max 3, a stored 2 plays the key
    // ending in 3 and stores 0; a stored 7 makes no key and also stores 0.
    const std::string key = counter >= 0 && counter < max ? keyPrefix + std::to_string(counter + 1) : std::string();
    const int next = counter + 1;
    // Stored before playing, so the turn moves on even if the table lacks the key, and one missing
    // voice cannot hold up the cycle.
    prefsService_.SetInt(counterKey, next >= max || next < 0 ? 0 : next);
    if (key.empty()) return nullptr;
    return PlaySound(key);
}

void SoundService::StopAllSounds() {
    StopMusic();
    StopSounds();
}

void SoundService::StopMusic() {
    // The stop mark is not part of what musics_ matches on, so setting it leaves the group
    // unchanged while it is being walked.
    musics_.ForEach([](SoundEntity& music) { music.isSoundStop(true); });
}

void SoundService::StopSounds() {
    sounds_.ForEach([](SoundEntity& sound) { sound.isSoundStop(true); });
}

void SoundService::StopCarSounds(const CarEntity& car) {
    carSounds_.ForEach([&car](SoundEntity& sound) {
        // Owners are matched by address, so only sounds of this very car entity are marked.
        if (sound.handler().value.get() == &car) sound.isSoundStop(true);
    });
}

void SoundService::StopAbilitySounds(const AbilityEntity& ability) {
    abilitySounds_.ForEach([&ability](SoundEntity& sound) {
        if (sound.abilityHandler().value.get() == &ability) sound.isSoundStop(true);
    });
}

// If two group entities share a category, the first one visited is used. The category methods
// below do nothing when this returns null.
SoundEntity* SoundService::GetSoundsGroup(SoundCategoryType category) const {
    SoundEntity* found = nullptr;
    soundGroups_.ForEach([&](SoundEntity& group) {
        if (found == nullptr && group.hasSoundCategory() && group.soundCategory().value == category) found = &group;
    });
    return found;
}

void SoundService::MuteSoundsCategory(SoundCategoryType category, bool isMute) {
    // Only the group is marked; its sounds keep their own marks, so lifting the group's mute does
    // not unmute a sound that was muted by itself.
    if (SoundEntity* group = GetSoundsGroup(category)) group->isSoundMuted(isMute);
}

void SoundService::PauseSoundsCategory(SoundCategoryType category, bool isPause) {
    if (SoundEntity* group = GetSoundsGroup(category)) group->isSoundPause(isPause);
}

void SoundService::StopSoundsCategory(SoundCategoryType category) {
    if (SoundEntity* group = GetSoundsGroup(category)) group->isSoundStop(true);
}

void SoundService::SetVolumeSoundsCategory(SoundCategoryType category, float volume) {
    SoundEntity* group = GetSoundsGroup(category);
    if (group == nullptr) return;
    // The fade has to go as well, or it would keep moving the volume away from the value set here.
    if (SoundEntity* changer = FindVolumeChanger(*group)) changer->Destroy();
    group->ReplaceSoundVolume(volume);
}

void SoundService::ChangeVolumeSoundsCategory(SoundCategoryType category, float volume, float duration) {
    if (SoundEntity* group = GetSoundsGroup(category)) ChangeSoundVolume(group, volume, duration);
}

void SoundService::ChangeSoundVolume(SoundEntity* sound, float newVolume, float duration) {
    if (sound == nullptr) throw std::invalid_argument("sound");
    // Keeps at most one changer per target, so two fades do not pull at the same volume.
    if (SoundEntity* changer = FindVolumeChanger(*sound)) changer->Destroy();
    SoundEntity& changer = contexts_.sound->CreateEntity();
    changer.AddSoundVolumeChanger(newVolume);
    changer.AddSoundChangeVolumeDuration(duration);
    changer.AddTimeRemaining(duration);
    changer.AddSoundTarget(*sound);
    // On the changer this is the starting volume, read now, so a fade that replaces another begins
    // at the level already reached. Fading a sound at 0.8 to 0.2 over 2 seconds stores 0.8 here,
    // 0.2 as the changer's goal and 2 as both duration and time remaining. A target without a
    // volume starts from 1, the value SoundBehaviour assumes for it.
    changer.AddSoundVolume(sound->hasSoundVolume() ? sound->soundVolume().value : 1.0f);
}

SoundEntity* SoundService::FindVolumeChanger(const SoundEntity& target) const {
    SoundEntity* found = nullptr;
    volumeChangers_.ForEach([&](SoundEntity& changer) {
        // The group's matcher guarantees a sound target, so it is read directly.
        if (found == nullptr && changer.soundTarget().value.get() == &target) found = &changer;
    });
    return found;
}

void SoundService::CreateSoundView(engine::ecs::ContextBase& context, SoundEntity& entity) {
    engine::World* world = modules::general::SingletonWorld::Get();
    if (soundPrefab_ == nullptr || world == nullptr) return;
    using modules::general::obsolete::PoolManager;
    engine::Node& object = *PoolManager::Instance(*world).PoolForObject(*soundPrefab_).Pop();
    auto* source = object.GetScript<engine::AudioSource>();
    auto* view = object.GetScript<IView>();
    auto* behaviour = object.GetScript<SoundBehaviour>();
    if (source == nullptr || view == nullptr || behaviour == nullptr) {
        modules::general::CustomDebug::LogError("The sound template lacks its audio source, view or sound script");
        modules::general::obsolete::ObjectPoolHelper::ReturnToPool(object);
        // No SoundBehaviour is bound to this entity that could clear the playing mark later, so it
        // is cleared here.
        entity.isSoundPlaying(false);
        return;
    }
    const std::string clip = std::string(AssetPaths::ResourcesSoundsPath) + entity.asset().name;
    // The clip must be in place before the view is bound, because CreateListeners may call Play at
    // once.
    source->SetClip(clip);
    if (!source->hasClip()) {
        modules::general::CustomDebug::LogError("Missing audio clip at the path " + clip);
        source->SetClip({});
    }
    // Pooled, so that unbinding the view puts the object back rather than destroying it.
    entity.isPoolView(true);
    // Needed before binding: CreateListeners works out the mute, and without a service it would
    // ignore the player's switches.
    behaviour->SetSoundService(*this);
    ViewEntityOf<SoundEntity> bound(entity);
    view->InitializeView(context, bound);
    entity.isAssetLoaded(true);
    const GameController* controller = GameController::InstanceIfExist();
    // With no controller the object gets no parent.
    object.SetParent(controller != nullptr ? controller->game() : nullptr, /*worldPositionStays=*/false);
}

void SoundService::DestroySoundView(SoundEntity& entity) {
    if (entity.hasView()) {
        if (engine::Handle<IView> view = entity.view().value) {
            if (auto* source = view->gameObject().GetScript<engine::AudioSource>()) {
                // Wipes this sound's settings before the object can be reused. Pitch shows why:
                // CreateListeners sets it only if the entity has one, so an old 1.5 would
                // otherwise carry over to the next sound. DestroyView must come after, as it gives
                // the object up.
                source->SetMute(false);
                source->SetLoop(false);
                source->SetPlayOnStart(false);
                source->SetVolume(1);
                source->SetPitch(1);
            }
            view->DestroyView();
        }
    }
    // Last, because the view is reached through the entity.
    entity.Destroy();
}

}  // namespace game
