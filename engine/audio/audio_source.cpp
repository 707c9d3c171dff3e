/*
 * Plays one clip through a voice that is made on first need. The fields hold the settings, so they
 * can change before a voice exists: Ready copies them over when it makes one, and the setters pass
 * later changes on. A new clip address stops the voice and marks the clip as not loaded, and the
 * next Ready fetches it from the bank.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/sound_bank.h"
#include "engine/types/type_builder.h"

namespace engine {

AudioSource::AudioSource(AudioSystem& audio) : audio_(&audio) {}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Name("AudioSource")
        .Base<Script>()
        .Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnStart", &AudioSource::playOnStart_)
        .Field("group", &AudioSource::group_);
    type.Handler("Play", &AudioSource::Play).Handler("Stop", &AudioSource::Stop);
}

Voice* AudioSource::Ready() {
    AudioSystem* audio = audio_.get();
    if (!audio) return nullptr;
    // Made once and then kept, so the settings are copied only here; a later change has to go
    // through a setter to reach the voice.
    if (!voice_) {
        voice_ = audio->CreateVoice(group_);
        audio->SetVolume(*voice_, volume_);
        audio->SetPitch(*voice_, pitch_);
        audio->SetLoop(*voice_, loop_);
        audio->SetMuted(*voice_, mute_);
    }
    if (!clipLoaded_) {
        // Set before the lookup and whatever it gives: a clip that is missing or failed is not
        // asked for again at each Play, only after SetClip names another address.
        clipLoaded_ = true;
        audio->SetClip(*voice_, clip_.empty() ? nullptr : audio->bank().Get(clip_.address));
    }
    return voice_.get();
}

void AudioSource::SetClip(std::string address) {
    // Naming the loaded clip again leaves it playing undisturbed.
    if (address == clip_.address && clipLoaded_) return;
    Stop();
    clip_.address = std::move(address);
    clipLoaded_ = false;
}

bool AudioSource::hasClip() {
    // Asking makes the voice and fetches the clip, so the first call may wait for synthesis.
    Voice* voice = Ready();
    return voice && voice->clip();
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->SetVolume(*voice_, volume);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    // The field keeps the pitch as given while the system clamps the voice's: 5 reads back as 5
    // but plays at 4.
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->SetPitch(*voice_, pitch);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->SetLoop(*voice_, loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->SetMuted(*voice_, mute);
}

void AudioSource::SetGroup(AudioGroup group) {
    group_ = group;
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->SetGroup(*voice_, group);
}

std::string_view AudioSource::RecordedKey() const { return key_.empty() ? clip_.address : key_; }

void AudioSource::Play() {
    if (Voice* voice = Ready()) audio_->Play(*voice, RecordedKey());
}

void AudioSource::Stop() {
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->Stop(*voice_);
}

void AudioSource::Pause() {
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->Pause(*voice_);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = audio_.get(); audio && voice_) audio->Resume(*voice_);
}

bool AudioSource::isPlaying() const { return voice_ && audio_ && voice_->playing(); }

// False while the whole system is paused, since that leaves the voice's own state at Playing.
bool AudioSource::isPaused() const { return voice_ && audio_ && voice_->state() == Voice::State::Paused; }

double AudioSource::time() const { return voice_ ? voice_->position() : 0.0; }

void AudioSource::PlayOneShot(std::string_view address, float volumeScale) {
    AudioSystem* audio = audio_.get();
    if (!audio) return;
    auto clip = audio->bank().Get(address);
    // Runs on a voice of its own, so Stop and later volume changes here do not reach it. At volume
    // 0.5 and scale 0.5 it starts at 0.25.
    audio->PlayOneShot(std::move(clip), group_, volume_ * volumeScale, key_.empty() ? address : key_);
}

void AudioSource::OnCreated() {
    // Fields written in content take effect only now, after the template has set them.
    clipLoaded_ = false;
}

void AudioSource::OnEnabled() {
    if (playOnStart_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
    Stop();
    // With this reference gone and the voice stopped, the system's next Update can drop it.
    voice_.reset();
}

}  // namespace engine
