#include "game/core/sound/sound_systems.h"

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/ecs/ref.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/sound/audio_keys.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/sound.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/sound_category_type.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;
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

// The seven category groups, made once at start in the order of the categories.
class InitializeGroupSoundsSystem final : public engine::ecs::System {
public:
    explicit InitializeGroupSoundsSystem(Contexts& contexts) : contexts_(contexts) {}

    void Initialize() override {
        for (int value = static_cast<int>(SoundCategoryType::None);
             value <= static_cast<int>(SoundCategoryType::CharacterVoice); ++value) {
            SoundEntity& group = contexts_.sound->CreateEntity();
            group.isSoundGroup(true);
            group.AddSoundCategory(static_cast<SoundCategoryType>(value));
            group.AddSoundVolume(1);
            group.AddSoundPitch(1);
        }
    }

private:
    Contexts& contexts_;
};

// Counts each waiting sound's delay down on the game clock and starts the sound when it runs out.
class SoundDelaySystem final : public engine::ecs::System {
public:
    SoundDelaySystem(Contexts& contexts, ITimeService& timeService)
        : timeService_(timeService), delayed_(contexts.sound->GetGroup(SoundMatcher::SoundDelay())) {}

    void Execute() override {
        const float delta = timeService_.DeltaTime();
        for (const auto& sound : delayed_.GetEntities(buffer_)) {
            if (!sound->hasSoundDelay()) continue;
            if (const auto remaining = CountDown(sound->soundDelay().value, delta)) {
                sound->ReplaceSoundDelay(*remaining);
            } else {
                sound->RemoveSoundDelay();
                sound->isSoundPlay(true);
            }
        }
    }

private:
    ITimeService& timeService_;
    engine::ecs::Group<SoundEntity>& delayed_;
    std::vector<Ref<SoundEntity>> buffer_;
};

// Passes a group's change of volume, mute or pause on to the sounds it governs, which then re-read their group; a
// stop is set on those sounds themselves. Volume, pause and stop act on the first entity collected (a group's new
// volume, the first sound or group paused or resumed, the first group stopped); every sound or group muted or
// unmuted in the frame is passed on.
class GroupSoundChangeSystem : public engine::ecs::ReactiveSystem<SoundEntity> {
public:
    enum class Kind { Volume, Mute, Pause, Stop };
    using ReactiveSystem::Execute;

protected:
    GroupSoundChangeSystem(Contexts& contexts, SoundService& soundService, Kind kind)
        : ReactiveSystem(Collector(contexts, kind)), soundService_(soundService), kind_(kind) {}

    bool Filter(SoundEntity& entity) override {
        switch (kind_) {
            case Kind::Volume: return entity.isSoundGroup() && entity.hasSoundVolume();
            case Kind::Mute:
            case Kind::Pause: return entity.hasSoundCategory();
            case Kind::Stop: return entity.isSoundGroup() && entity.isSoundStop();
        }
        return false;
    }

    void Execute(std::span<const Ref<SoundEntity>> entities) override {
        SoundEntity& first = *entities.front();
        const SoundCategoryType category = first.soundCategory().value;
        switch (kind_) {
            case Kind::Volume: SendUpdate(soundService_, category, UpdateType::Volume); break;
            case Kind::Pause: SendUpdate(soundService_, category, UpdateType::Pause); break;
            case Kind::Mute:
                for (const auto& entity : entities) {
                    SendUpdate(soundService_, entity->soundCategory().value, UpdateType::Mute);
                }
                break;
            case Kind::Stop:
                ForEachGoverned(soundService_, category, [](SoundEntity& sound) { sound.isSoundStop(true); });
                first.isSoundStop(false);
                break;
        }
    }

private:
    static std::unique_ptr<engine::ecs::Collector<SoundEntity>> Collector(Contexts& contexts, Kind kind) {
        switch (kind) {
            case Kind::Volume: return contexts.sound->CreateCollector({SoundMatcher::SoundVolume().Added()});
            case Kind::Mute: return contexts.sound->CreateCollector({SoundMatcher::SoundMuted().AddedOrRemoved()});
            case Kind::Pause: return contexts.sound->CreateCollector({SoundMatcher::SoundPause().AddedOrRemoved()});
            case Kind::Stop: return contexts.sound->CreateCollector({SoundMatcher::SoundStop().Added()});
        }
        throw std::invalid_argument("kind");
    }

    SoundService& soundService_;
    Kind kind_;
};

class GroupVolumeChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupVolumeChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Volume) {}
};

class GroupMuteChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupMuteChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Mute) {}
};

class GroupPauseChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupPauseChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Pause) {}
};

class GroupStopChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupStopChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Stop) {}
};

// A sound whose clip ended or was stopped is flagged for destruction.
class DestroyStoppedSoundsSystem final : public engine::ecs::ReactiveSystem<SoundEntity> {
public:
    explicit DestroyStoppedSoundsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.sound->CreateCollector({SoundMatcher::SoundPlaying().Removed()})) {}
    using ReactiveSystem::Execute;

protected:
    bool Filter(SoundEntity& entity) override { return !entity.isSoundPlaying(); }
    void Execute(std::span<const Ref<SoundEntity>> entities) override {
        for (const auto& entity : entities) entity->isDestroyed(true);
    }
};

// A new sound gets its audio object, which starts it.
class SoundViewSystem final : public engine::ecs::ReactiveSystem<SoundEntity> {
public:
    SoundViewSystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.sound->CreateCollector({SoundMatcher::Asset().Added()})),
          context_(*contexts.sound),
          soundService_(soundService) {}
    using ReactiveSystem::Execute;

protected:
    bool Filter(SoundEntity& entity) override { return entity.hasAsset() && !entity.isAssetLoaded(); }
    void Execute(std::span<const Ref<SoundEntity>> entities) override {
        for (const auto& entity : entities) soundService_.CreateSoundView(context_, *entity);
    }

private:
    SoundContext& context_;
    SoundService& soundService_;
};

// A sound or fade that is done goes, its audio object back to the pool.
class SoundDestroySystem final : public engine::ecs::ReactiveSystem<SoundEntity> {
public:
    SoundDestroySystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.sound->CreateCollector({SoundMatcher::Destroyed().Added()})),
          soundService_(soundService) {}
    using ReactiveSystem::Execute;

protected:
    // An entity that went another way in the meantime is gone already.
    bool Filter(SoundEntity& entity) override { return entity.isDestroyed(); }
    void Execute(std::span<const Ref<SoundEntity>> entities) override {
        for (const auto& entity : entities) soundService_.DestroySoundView(*entity);
    }

private:
    SoundService& soundService_;
};

// The player's sound or music switch changed: every music and every sound re-reads whether it is muted.
class CheckChangeAudioSettingsSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    CheckChangeAudioSettingsSystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.meta->CreateCollector(
              {MetaMatcher::Sounds().AddedOrRemoved(), MetaMatcher::Music().AddedOrRemoved()})),
          soundService_(soundService) {}
    using ReactiveSystem::Execute;

protected:
    void Execute(std::span<const Ref<MetaEntity>>) override {
        soundService_.musics().ForEach([](SoundEntity& music) { music.ReplaceGroupSoundUpdate(UpdateType::Mute); });
        soundService_.sounds().ForEach([](SoundEntity& sound) { sound.ReplaceGroupSoundUpdate(UpdateType::Mute); });
    }

private:
    SoundService& soundService_;
};

// Music by game state: the race's music in a race, on its start and its result, the hangar's elsewhere, and what
// plays already during the subscription week.
class SoundBackgroundSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SoundBackgroundSystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})),
          soundService_(soundService) {}
    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override { return entity.hasGameState(); }

    void Execute(std::span<const Ref<GameEntity>> entities) override {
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

private:
    SoundService& soundService_;
};

// In a pursuit race, a police car coming into the window's view starts a man's radio voice; after one, no other starts
// for the next three seconds. The window's own picture tells, not the rules' wider one, so that a 4:3 window does not
// hear a car it shows only a moment later.
class PlayCopManVoiceSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    static constexpr float VoiceBlockSeconds = 3.0f;

    PlayCopManVoiceSystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.car->CreateCollector({CarMatcher::OnScreen().Added()})),
          contexts_(contexts),
          soundService_(soundService),
          voiceBlocks_(
              contexts.sound->GetGroup(Matcher::AllOf({SoundMatcher::VoiceCop(), SoundMatcher::SoundDelay()}))) {}
    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& entity) override {
        GameEntity* race = contexts_.game->activeRaceEntity();
        if (race == nullptr || !race->hasGameMode() || race->gameMode().value != GameMode::Pursuit) return false;
        return entity.hasCar() && !entity.isDestroyed() && !entity.isPlayer() && entity.isOnScreen() &&
               voiceBlocks_.count() == 0;
    }

    void Execute(std::span<const Ref<CarEntity>>) override {
        SoundEntity& block = contexts_.sound->CreateEntity();
        block.isVoiceCop(true);
        block.AddSoundDelay(VoiceBlockSeconds);
        soundService_.PlayVoiceCops(false);
    }

private:
    Contexts& contexts_;
    SoundService& soundService_;
    engine::ecs::Group<SoundEntity>& voiceBlocks_;
};

// Moves each faded volume towards its target on the game clock. A change of no length reaches its target at once
// rather than dividing by zero.
class SoundVolumeChangeSystem final : public engine::ecs::System {
public:
    SoundVolumeChangeSystem(Contexts& contexts, ITimeService& timeService)
        : timeService_(timeService),
          changers_(contexts.sound->GetGroup(Matcher::AllOf(
              {SoundMatcher::SoundVolumeChanger(), SoundMatcher::TimeRemaining(), SoundMatcher::SoundTarget(),
               SoundMatcher::SoundChangeVolumeDuration(), SoundMatcher::SoundVolume()}))) {}

    void Execute() override {
        const float delta = timeService_.DeltaTime();
        for (const auto& changer : changers_.GetEntities(buffer_)) {
            if (changer->isDestroyed() || !changer->hasTimeRemaining()) continue;
            const float remaining = CountDown(changer->timeRemaining().value, delta).value_or(0.0f);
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

    void TearDown() override {
        for (const auto& changer : changers_.GetEntities(buffer_)) changer->isDestroyed(true);
    }

private:
    ITimeService& timeService_;
    engine::ecs::Group<SoundEntity>& changers_;
    std::vector<Ref<SoundEntity>> buffer_;
};

// The result screen silences the cars at once and fades the abilities out; every other state restores both.
class MuteSoundsFinishSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    static constexpr float DefaultVolumeSoundsAbility = 1.0f;
    static constexpr float FadeAbilitiesDuration = 5.0f;

    MuteSoundsFinishSystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})),
          soundService_(soundService) {
        soundService_.MuteSoundsCategory(SoundCategoryType::Car, false);
    }
    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override { return entity.hasGameState(); }

    void Execute(std::span<const Ref<GameEntity>> entities) override {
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

private:
    SoundService& soundService_;
};

SoundService& RequireSound(Services& services) {
    if (services.soundService() == nullptr || services.timeService() == nullptr) {
        throw std::logic_error("SoundSystems needs the sound and time services");
    }
    return *services.soundService();
}

}  // namespace

SoundSystems::SoundSystems(Contexts& contexts, SoundService& soundService, ITimeService& timeService)
    : Feature("SoundSystems") {
    Add<InitializeGroupSoundsSystem>(contexts);
    Add<SoundDelaySystem>(contexts, timeService);
    Add<GroupVolumeChangeSystem>(contexts, soundService);
    Add<GroupMuteChangeSystem>(contexts, soundService);
    Add<GroupPauseChangeSystem>(contexts, soundService);
    Add<GroupStopChangeSystem>(contexts, soundService);
    Add<DestroyStoppedSoundsSystem>(contexts);
    Add<SoundViewSystem>(contexts, soundService);
    Add<SoundDestroySystem>(contexts, soundService);
    Add<CheckChangeAudioSettingsSystem>(contexts, soundService);
    Add<SoundBackgroundSystem>(contexts, soundService);
    Add<PlayCopManVoiceSystem>(contexts, soundService);
    Add<SoundVolumeChangeSystem>(contexts, timeService);
    Add<MuteSoundsFinishSystem>(contexts, soundService);
}

SoundSystems::SoundSystems(Contexts& contexts, Services& services)
    : SoundSystems(contexts, RequireSound(services), *services.timeService()) {}

}  // namespace game
