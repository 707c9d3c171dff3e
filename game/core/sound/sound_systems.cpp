#include "game/core/sound/sound_systems.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/ecs/group.h"
#include "game/core/services.h"
#include "game/core/sound/sound_hook_systems.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/sound/audio_keys.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/sound.h"
#include "game/types/game_state.h"
#include "game/types/sound_category_type.h"

namespace game {

using engine::ecs::Matcher;
using UpdateType = GroupSoundUpdateComponent::Type;

namespace {

// The sounds a group governs: the Music group every music, the Sound group every sound that is not music, any other
// group the sounds of its own category.
template <class Visit>
void ForEachGoverned(SoundService& service, SoundCategoryType category, Visit&& visit) {
    if (category == SoundCategoryType::Music) {
        service.musics().ForEach(visit);
    } else if (category == SoundCategoryType::Sound) {
        service.sounds().ForEach(visit);
    } else {
        service.sounds().ForEach([&](SoundEntity& sound) {
            if (sound.hasSoundCategory() && sound.soundCategory().value == category) visit(sound);
        });
    }
}

void SendUpdate(SoundService& service, SoundCategoryType category, UpdateType type) {
    ForEachGoverned(service, category, [type](SoundEntity& sound) { sound.ReplaceGroupSoundUpdate(type); });
}

std::unique_ptr<engine::ecs::Collector<SoundEntity>> ChangeCollector(Contexts& contexts,
                                                                     GroupSoundChangeSystem::Kind kind) {
    switch (kind) {
        case GroupSoundChangeSystem::Kind::Volume:
            return contexts.sound->CreateCollector({SoundMatcher::SoundVolume().Added()});
        case GroupSoundChangeSystem::Kind::Mute:
            return contexts.sound->CreateCollector({SoundMatcher::SoundMuted().AddedOrRemoved()});
        case GroupSoundChangeSystem::Kind::Pause:
            return contexts.sound->CreateCollector({SoundMatcher::SoundPause().AddedOrRemoved()});
        case GroupSoundChangeSystem::Kind::Stop:
            return contexts.sound->CreateCollector({SoundMatcher::SoundStop().Added()});
    }
    throw std::invalid_argument("kind");
}

}  // namespace

InitializeGroupSoundsSystem::InitializeGroupSoundsSystem(Contexts& contexts) : contexts_(contexts) {}

void InitializeGroupSoundsSystem::Initialize() {
    for (int value = static_cast<int>(SoundCategoryType::None); value <= static_cast<int>(SoundCategoryType::CharacterVoice);
         ++value) {
        SoundEntity& group = contexts_.sound->CreateEntity();
        group.isSoundGroup(true);
        group.AddSoundCategory(static_cast<SoundCategoryType>(value));
        group.AddSoundVolume(1);
        group.AddSoundPitch(1);
    }
}

SoundDelaySystem::SoundDelaySystem(Contexts& contexts, ITimeService& timeService)
    : timeService_(timeService), delayed_(contexts.sound->GetGroup(SoundMatcher::SoundDelay())) {}

void SoundDelaySystem::Execute() {
    const float delta = timeService_.DeltaTime();
    for (const auto& sound : delayed_.GetEntities(buffer_)) {
        if (!sound->hasSoundDelay()) continue;
        const float remaining = sound->soundDelay().value - delta;
        if (remaining > 0) {
            sound->ReplaceSoundDelay(remaining);
        } else {
            sound->RemoveSoundDelay();
            sound->isSoundPlay(true);
        }
    }
}

GroupSoundChangeSystem::GroupSoundChangeSystem(Contexts& contexts, SoundService& soundService, Kind kind)
    : ReactiveSystem(ChangeCollector(contexts, kind)), soundService_(soundService), kind_(kind) {}

bool GroupSoundChangeSystem::Filter(SoundEntity& entity) {
    switch (kind_) {
        case Kind::Volume: return entity.isSoundGroup() && entity.hasSoundVolume();
        case Kind::Mute:
        case Kind::Pause: return entity.hasSoundCategory();
        case Kind::Stop: return entity.isSoundGroup() && entity.isSoundStop();
    }
    return false;
}

// Volume, pause and stop act on the first entity collected; every muted or unmuted one is passed on.
void GroupSoundChangeSystem::Execute(std::span<const engine::ecs::Ref<SoundEntity>> entities) {
    SoundEntity& first = *entities.front();
    const SoundCategoryType category = first.soundCategory().value;
    switch (kind_) {
        case Kind::Volume: SendUpdate(soundService_, category, UpdateType::Volume); break;
        case Kind::Pause: SendUpdate(soundService_, category, UpdateType::Pause); break;
        case Kind::Mute:
            for (const auto& entity : entities) SendUpdate(soundService_, entity->soundCategory().value, UpdateType::Mute);
            break;
        case Kind::Stop:
            ForEachGoverned(soundService_, category, [](SoundEntity& sound) { sound.isSoundStop(true); });
            first.isSoundStop(false);
            break;
    }
}

DestroyStoppedSoundsSystem::DestroyStoppedSoundsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.sound->CreateCollector({SoundMatcher::SoundPlaying().Removed()})) {}

bool DestroyStoppedSoundsSystem::Filter(SoundEntity& entity) { return !entity.isSoundPlaying(); }

void DestroyStoppedSoundsSystem::Execute(std::span<const engine::ecs::Ref<SoundEntity>> entities) {
    for (const auto& entity : entities) entity->isDestroyed(true);
}

CheckChangeAudioSettingsSystem::CheckChangeAudioSettingsSystem(Contexts& contexts, SoundService& soundService)
    : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::Sounds().AddedOrRemoved(),
                                                     MetaMatcher::Music().AddedOrRemoved()})),
      soundService_(soundService) {}

void CheckChangeAudioSettingsSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>>) {
    soundService_.musics().ForEach([](SoundEntity& music) { music.ReplaceGroupSoundUpdate(UpdateType::Mute); });
    soundService_.sounds().ForEach([](SoundEntity& sound) { sound.ReplaceGroupSoundUpdate(UpdateType::Mute); });
}

SoundBackgroundSystem::SoundBackgroundSystem(Contexts& contexts, SoundService& soundService)
    : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})), soundService_(soundService) {}

bool SoundBackgroundSystem::Filter(GameEntity& entity) { return entity.hasGameState(); }

void SoundBackgroundSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) {
    for (const auto& entity : entities) {
        std::string_view key;
        switch (entity->gameState().state) {
            case GameState::Game:
            case GameState::Result:
            case GameState::Start: key = AudioKeys::BackgroundMusic::INGAME; break;
            case GameState::SubscriptionWeek: continue;
            default: key = AudioKeys::BackgroundMusic::HANGAR; break;
        }
        SoundEntity* music = soundService_.MusicEntity();
        if (music != nullptr && music->hasAsset()) {
            const game::SoundsData* table = Data::SoundsData();
            const SoundPath* entry = table == nullptr ? nullptr : table->GetSoundPathByKey(key);
            if (entry == nullptr || music->asset().name == entry->path) continue;
        }
        soundService_.PlayMusic(key);
    }
}

SoundVolumeChangeSystem::SoundVolumeChangeSystem(Contexts& contexts, ITimeService& timeService)
    : timeService_(timeService),
      changers_(contexts.sound->GetGroup(Matcher::AllOf({SoundMatcher::SoundVolumeChanger(), SoundMatcher::TimeRemaining(),
                                                          SoundMatcher::SoundTarget(),
                                                          SoundMatcher::SoundChangeVolumeDuration(),
                                                          SoundMatcher::SoundVolume()}))) {}

// A change of no length reaches its target at once rather than dividing by zero.
void SoundVolumeChangeSystem::Execute() {
    const float delta = timeService_.DeltaTime();
    for (const auto& changer : changers_.GetEntities(buffer_)) {
        if (changer->isDestroyed() || !changer->hasTimeRemaining()) continue;
        const float remaining = changer->timeRemaining().value - delta;
        changer->ReplaceTimeRemaining(remaining);
        const float duration = changer->soundChangeVolumeDuration().value;
        const float t = duration > 0 ? std::clamp(1.0f - remaining / duration, 0.0f, 1.0f) : 1.0f;
        SoundEntity* target = changer->soundTarget().value.get();
        if (target != nullptr && target->hasSoundVolume()) {
            const float start = changer->soundVolume().value;
            target->ReplaceSoundVolume(start + (changer->soundVolumeChanger().value - start) * t);
        }
        if (remaining <= 0) changer->isDestroyed(true);
    }
}

void SoundVolumeChangeSystem::TearDown() {
    for (const auto& changer : changers_.GetEntities(buffer_)) changer->isDestroyed(true);
}

MuteSoundsFinishSystem::MuteSoundsFinishSystem(Contexts& contexts, SoundService& soundService)
    : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})), soundService_(soundService) {
    soundService_.MuteSoundsCategory(SoundCategoryType::Car, false);
}

bool MuteSoundsFinishSystem::Filter(GameEntity& entity) { return entity.hasGameState(); }

void MuteSoundsFinishSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) {
    for (const auto& entity : entities) {
        if (entity->gameState().state == GameState::Result) {
            soundService_.MuteSoundsCategory(SoundCategoryType::Car, true);
            soundService_.ChangeVolumeSoundsCategory(SoundCategoryType::Ability, 0, FadeAbilitiesDuration);
        } else {
            soundService_.MuteSoundsCategory(SoundCategoryType::Car, false);
            soundService_.SetVolumeSoundsCategory(SoundCategoryType::Ability, DefaultVolumeSoundsAbility);
        }
    }
}

SoundSystems::SoundSystems(Contexts& contexts, SoundService& soundService, ITimeService& timeService)
    : Feature("SoundSystems") {
    Add<InitializeGroupSoundsSystem>(contexts);
    Add<SoundDelaySystem>(contexts, timeService);
    Add<GroupVolumeChangeSystem>(contexts, soundService);
    Add<GroupMuteChangeSystem>(contexts, soundService);
    Add<GroupPauseChangeSystem>(contexts, soundService);
    Add<GroupStopChangeSystem>(contexts, soundService);
    Add<DestroyStoppedSoundsSystem>(contexts);
    Add<CheckChangeAudioSettingsSystem>(contexts, soundService);
    Add<SoundBackgroundSystem>(contexts, soundService);
    Add<PlayCopManVoiceSystem>(contexts, soundService);
    Add<SoundVolumeChangeSystem>(contexts, timeService);
    Add<MuteSoundsFinishSystem>(contexts, soundService);
}

namespace {

SoundService& RequireSound(Services& services) {
    if (services.soundService() == nullptr || services.timeService() == nullptr) {
        throw std::logic_error("SoundSystems needs the sound and time services");
    }
    return *services.soundService();
}

}  // namespace

SoundSystems::SoundSystems(Contexts& contexts, Services& services)
    : SoundSystems(contexts, RequireSound(services), *services.timeService()) {}

}  // namespace game
