/*
 * Keeps an audio source in step with one sound entity. Binding copies the entity's state to the
 * source and registers for changes, which then arrive through the On... listeners. Volume, mute
 * and pause also depend on the sound's group, and mute on the service's switches, so their
 * listeners recompute the combined result and ignore the event's value; pitch and looping are
 * passed straight on. Data flows back only in OnUpdate, which copies whether the source is playing
 * to the entity.
 */
#include "game/core/sound/sound_behaviour.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/core/sound/sound_service.h"

namespace game {

void SoundBehaviour::Describe(engine::TypeBuilder<SoundBehaviour>& type) {
    type.Name("SoundBehaviour").Base<engine::Script>();
}

void SoundBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* sound = dynamic_cast<SoundEntity*>(&entity);
    // Looked up only while the handle is empty, so a pooled object that is bound again reuses the
    // source it found before.
    if (!audioSource_) audioSource_ = engine::Handle<engine::AudioSource>(node().GetScript<engine::AudioSource>());
    engine::AudioSource* source = audioSource();
    if (sound == nullptr || source == nullptr) return;
    // Must be set before the Update helpers below, which dereference sound_ without a check.
    sound_ = engine::ecs::Ref<SoundEntity>(sound);
    source->SetGroup(sound->isSoundMusic() ? engine::AudioGroup::Music : engine::AudioGroup::Sound);
    if (sound->hasSoundPitch()) source->SetPitch(sound->soundPitch().value);
    UpdateMute();
    UpdateVolume();
    source->SetLoop(sound->isSoundLooping());
    // Volume and mute are already applied, so the clip starts at the right level. A delayed sound
    // stays silent here until OnSoundPlay starts it. UpdatePause comes after Play, so a sound
    // bound while it or its group is paused is started and then held.
    if (!sound->hasSoundDelay()) source->Play();
    UpdatePause();

    // All registrations are on the sound itself; a change of its group arrives through
    // OnGroupSoundUpdate.
    const engine::Handle<SoundBehaviour> self(this);
    sound->AddGroupSoundUpdateListener(self);
    sound->AddSoundVolumeListener(self);
    sound->AddSoundMutedListener(self);
    sound->AddSoundMutedRemovedListener(self);
    sound->AddSoundPitchListener(self);
    sound->AddSoundLoopingListener(self);
    sound->AddSoundLoopingRemovedListener(self);
    sound->AddSoundPauseListener(self);
    sound->AddSoundPauseRemovedListener(self);
    sound->AddSoundPlayListener(self);
    sound->AddSoundStopListener(self);
}

void SoundBehaviour::DestroyListeners() { sound_.Reset(); }

SoundEntity* SoundBehaviour::Group() const {
    return sound_->hasSoundTargetGroup() ? sound_->soundTargetGroup().group.get() : nullptr;
}

// Either pause is enough: lifting the sound's own pause while its group is still paused leaves the
// source paused.
bool SoundBehaviour::IsPaused() const {
    const SoundEntity* group = Group();
    return sound_->isSoundPause() || (group != nullptr && group->isSoundPause());
}

void SoundBehaviour::UpdateVolume() {
    const SoundEntity* group = Group();
    // A missing volume counts as 1, so it leaves the other factor unchanged: 0.5 in a group at 0.4
    // plays at 0.2, and without a group at 0.5.
    const float own = sound_->hasSoundVolume() ? sound_->soundVolume().value : 1.0f;
    const float ofGroup = group != nullptr && group->hasSoundVolume() ? group->soundVolume().value : 1.0f;
    audioSource()->SetVolume(own * ofGroup);
}

void SoundBehaviour::UpdateMute() {
    // The switch is read at the moment of the call, and which one depends on whether the sound is
    // music. With no service set, only the sound's and the group's marks count.
    const bool switchedOff = soundService_ != nullptr &&
                             (sound_->isSoundMusic() ? soundService_->IsMuteMusic() : soundService_->IsMuteSounds());
    const SoundEntity* group = Group();
    audioSource()->SetMute(switchedOff || sound_->isSoundMuted() || (group != nullptr && group->isSoundMuted()));
}

void SoundBehaviour::UpdatePause() {
    if (IsPaused()) {
        audioSource()->Pause();
    } else {
        audioSource()->UnPause();
    }
}

void SoundBehaviour::OnGroupSoundUpdate(SoundEntity&, GroupSoundUpdateComponent::Type type) {
    switch (type) {
        case GroupSoundUpdateComponent::Type::Mute: UpdateMute(); break;
        case GroupSoundUpdateComponent::Type::Pause: UpdatePause(); break;
        case GroupSoundUpdateComponent::Type::Volume: UpdateVolume(); break;
    }
}

void SoundBehaviour::OnSoundVolume(SoundEntity&, float) { UpdateVolume(); }
void SoundBehaviour::OnSoundMuted(SoundEntity&) { UpdateMute(); }
void SoundBehaviour::OnSoundMutedRemoved(SoundEntity&) { UpdateMute(); }
void SoundBehaviour::OnSoundPitch(SoundEntity&, float value) { audioSource()->SetPitch(value); }
void SoundBehaviour::OnSoundLooping(SoundEntity&) { audioSource()->SetLoop(true); }
void SoundBehaviour::OnSoundLoopingRemoved(SoundEntity&) { audioSource()->SetLoop(false); }
void SoundBehaviour::OnSoundPause(SoundEntity&) { UpdatePause(); }
void SoundBehaviour::OnSoundPauseRemoved(SoundEntity&) { UpdatePause(); }
void SoundBehaviour::OnSoundPlay(SoundEntity&) { audioSource()->Play(); }
void SoundBehaviour::OnSoundStop(SoundEntity&) { audioSource()->Stop(); }

// A waiting or paused sound keeps its mark: only a clip that ran out, or was stopped, takes it away.
void SoundBehaviour::OnUpdate() {
    // sound_ is tested first because IsPaused dereferences it, and it is empty after
    // DestroyListeners.
    if (!sound_ || !sound_->entityEnabled() || sound_->hasSoundDelay() || IsPaused()) return;
    const bool playing = audioSource()->isPlaying();
    if (sound_->isSoundPlaying() != playing) sound_->isSoundPlaying(playing);
}

}  // namespace game
