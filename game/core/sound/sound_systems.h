#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/ref.h"
#include "game/model/feature.h"
#include "game/model/sound.h"  // the systems below hold collectors and groups of sound entities

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class Contexts;
class GameEntity;
class ITimeService;
class MetaEntity;
class Services;
class SoundEntity;
class SoundService;

// The seven category groups, made once at start in the order of the categories.
class InitializeGroupSoundsSystem final : public engine::ecs::System {
public:
    explicit InitializeGroupSoundsSystem(Contexts& contexts);
    void Initialize() override;

private:
    Contexts& contexts_;
};

// Counts each waiting sound's delay down on the game clock and starts the sound when it runs out.
class SoundDelaySystem final : public engine::ecs::System {
public:
    SoundDelaySystem(Contexts& contexts, ITimeService& timeService);
    void Execute() override;

private:
    ITimeService& timeService_;
    engine::ecs::Group<SoundEntity>& delayed_;
    std::vector<engine::ecs::Ref<SoundEntity>> buffer_;
};

// Passes a group's change of volume, mute or pause on to the sounds it governs, which then re-read their group; a
// stop is set on those sounds themselves. One system per aspect, below.
class GroupSoundChangeSystem : public engine::ecs::ReactiveSystem<SoundEntity> {
public:
    enum class Kind { Volume, Mute, Pause, Stop };
    using ReactiveSystem::Execute;

protected:
    GroupSoundChangeSystem(Contexts& contexts, SoundService& soundService, Kind kind);

    bool Filter(SoundEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<SoundEntity>> entities) override;

private:
    SoundService& soundService_;
    Kind kind_;
};

// A group's new volume: the first group changed in the frame.
class GroupVolumeChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupVolumeChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Volume) {}
};

// Every sound or group muted or unmuted in the frame.
class GroupMuteChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupMuteChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Mute) {}
};

// The first sound or group paused or resumed in the frame.
class GroupPauseChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupPauseChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Pause) {}
};

// The first group stopped in the frame: its sounds stop, and the group's own request is cleared.
class GroupStopChangeSystem final : public GroupSoundChangeSystem {
public:
    GroupStopChangeSystem(Contexts& contexts, SoundService& soundService)
        : GroupSoundChangeSystem(contexts, soundService, Kind::Stop) {}
};

// A sound whose clip ended or was stopped is flagged for destruction.
class DestroyStoppedSoundsSystem final : public engine::ecs::ReactiveSystem<SoundEntity> {
public:
    explicit DestroyStoppedSoundsSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(SoundEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<SoundEntity>> entities) override;
};

// The player's sound or music switch changed: every music and every sound re-reads whether it is muted.
class CheckChangeAudioSettingsSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    CheckChangeAudioSettingsSystem(Contexts& contexts, SoundService& soundService);
    using ReactiveSystem::Execute;

protected:
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    SoundService& soundService_;
};

// Music by game state: the race's music in a race, on its start and its result, the hangar's elsewhere, and what
// plays already during the subscription week.
class SoundBackgroundSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SoundBackgroundSystem(Contexts& contexts, SoundService& soundService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    SoundService& soundService_;
};

// Moves each faded volume towards its target on the game clock.
class SoundVolumeChangeSystem final : public engine::ecs::System {
public:
    SoundVolumeChangeSystem(Contexts& contexts, ITimeService& timeService);
    void Execute() override;
    void TearDown() override;

private:
    ITimeService& timeService_;
    engine::ecs::Group<SoundEntity>& changers_;
    std::vector<engine::ecs::Ref<SoundEntity>> buffer_;
};

// The result screen silences the cars at once and fades the abilities out; every other state restores both.
class MuteSoundsFinishSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    static constexpr float DefaultVolumeSoundsAbility = 1.0f;
    static constexpr float FadeAbilitiesDuration = 5.0f;

    MuteSoundsFinishSystem(Contexts& contexts, SoundService& soundService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    SoundService& soundService_;
};

// The sound systems of the common controller.
class SoundSystems final : public Feature {
public:
    SoundSystems(Contexts& contexts, Services& services);
    SoundSystems(Contexts& contexts, SoundService& soundService, ITimeService& timeService);
};

}  // namespace game
