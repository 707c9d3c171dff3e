#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/sound.h"

namespace engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SoundService;

// The audio player of one sound entity. It plays, pauses and stops the object's audio source as the entity asks, at
// the entity's volume times its group's, silent while the player's switch, the group or the sound itself mutes it;
// and it tells the entity when the clip has ended, so that a finished sound goes.
class SoundBehaviour final : public engine::Script,
                             public IEventListener,
                             public IGroupSoundUpdateListener,
                             public ISoundVolumeListener,
                             public ISoundMutedListener,
                             public ISoundMutedRemovedListener,
                             public ISoundPitchListener,
                             public ISoundLoopingListener,
                             public ISoundLoopingRemovedListener,
                             public ISoundPauseListener,
                             public ISoundPauseRemovedListener,
                             public ISoundPlayListener,
                             public ISoundStopListener {
public:
    static void Describe(engine::TypeBuilder<SoundBehaviour>& type);

    // The service that made the view, which knows the player's sound and music switches; set before binding.
    void SetSoundService(const SoundService& soundService) { soundService_ = &soundService; }
    // The object's audio source, taken at the first binding.
    engine::AudioSource* audioSource() const { return audioSource_.get(); }

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    // The registrations die with the sound's entity, which goes with its view.
    void DestroyListeners() override;

    void OnGroupSoundUpdate(SoundEntity& entity, GroupSoundUpdateComponent::Type type) override;
    void OnSoundVolume(SoundEntity& entity, float value) override;
    void OnSoundMuted(SoundEntity& entity) override;
    void OnSoundMutedRemoved(SoundEntity& entity) override;
    void OnSoundPitch(SoundEntity& entity, float value) override;
    void OnSoundLooping(SoundEntity& entity) override;
    void OnSoundLoopingRemoved(SoundEntity& entity) override;
    void OnSoundPause(SoundEntity& entity) override;
    void OnSoundPauseRemoved(SoundEntity& entity) override;
    void OnSoundPlay(SoundEntity& entity) override;
    void OnSoundStop(SoundEntity& entity) override;

protected:
    void OnUpdate() override;

private:
    // The sound's group, or null when it belongs to none.
    SoundEntity* Group() const;
    bool IsPaused() const;
    void UpdateVolume();
    void UpdateMute();
    void UpdatePause();

    const SoundService* soundService_ = nullptr;
    engine::Handle<engine::AudioSource> audioSource_;
    engine::ecs::Ref<SoundEntity> sound_;
};

}  // namespace game
