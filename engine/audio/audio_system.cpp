#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_recording.h"
#include "engine/types/type_builder.h"

namespace engine {

namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4;
// Starts of one clip closer than this are heard as one sound, only louder: identical waves so near add up sample for
// sample, four of them 12 dB louder than one and past full scale, as when every car of a race sets off with the same
// sound, or two bombs of an air strike land a frame apart. Counted in time, not frames, so that it holds at any rate.
constexpr double kFusedStartSeconds = 0.05;
}  // namespace

void Describe(TypeBuilder<AudioGroup>& type) {
    type.Name("AudioGroup").Value("Sound", AudioGroup::Sound).Value("Music", AudioGroup::Music);
}

namespace {
std::unique_ptr<AudioDevice> OpenOutput(const AudioOptions& options) {
    if (options.record) return AudioDevice::OpenRecorder();
    return options.openDevice ? AudioDevice::Open() : nullptr;
}
}  // namespace

AudioSystem::AudioSystem(Resources& resources, ThreadPool& pool, AudioOptions options)
    : device_(OpenOutput(options)),
      bank_(
          std::make_unique<SoundBank>(resources, pool, device_ ? SoundBank::Clips::Heard : SoundBank::Clips::Unheard)),
      keepStartedKeys_(options.keepStartedKeys) {
    if (options.record && device_) recording_ = std::make_unique<SoundRecording>();
}

AudioSystem::~AudioSystem() {
    for (const auto& voice : voices_) {
        if (voice->source_ && device_) device_->DestroySource(voice->source_);
        voice->source_ = 0;
        voice->state_ = Voice::State::Stopped;
    }
}

bool AudioSystem::hasDevice() const { return device_ != nullptr; }

std::shared_ptr<Voice> AudioSystem::CreateVoice(AudioGroup group) {
    auto voice = std::make_shared<Voice>();
    voice->group_ = group;
    voices_.push_back(voice);
    return voice;
}

float AudioSystem::Gain(const Voice& voice) const {
    const auto group = static_cast<std::size_t>(voice.group_);
    if (voice.muted_ || !groupEnabled_[group]) return 0;
    return std::clamp(voice.volume_ * groupVolumes_[group] * listenerVolume_, 0.0f, 1.0f);
}

void AudioSystem::Apply(Voice& voice) {
    if (device_ && voice.source_) device_->Set(voice.source_, Gain(voice), voice.pitch_, voice.loop_);
}

void AudioSystem::SetClip(Voice& voice, std::shared_ptr<const AudioClip> clip) {
    Stop(voice);
    voice.clip_ = std::move(clip);
}

void AudioSystem::Play(Voice& voice, std::string_view key) {
    if (keepStartedKeys_) started_.emplace_back(key);
    voice.position_ = 0;
    if (!voice.clip_ || voice.clip_->length == 0) {
        voice.state_ = Voice::State::Stopped;
        return;
    }
    voice.state_ = Voice::State::Playing;
    // A clip started again just after it was heard starting keeps its time in silence (see kFusedStartSeconds). A
    // loop is left alone, since it may outlive the voice it would lean on.
    const bool repeat = !voice.loop_ && std::ranges::any_of(recentStarts_, [&](const HeardStart& start) {
        return start.clip == voice.clip_.get();
    });
    if (!repeat) recentStarts_.push_back({voice.clip_.get(), clock_});
    if (recording_) {
        recording_->starts.push_back(
            {recording_->samples.size(), std::string(key), voice.clip_, repeat ? 0.0f : Gain(voice)});
    }
    if (!device_) return;
    if (repeat) {
        if (voice.source_) device_->Stop(voice.source_);
        return;
    }
    if (!voice.source_) voice.source_ = device_->CreateSource();
    if (!voice.source_) return;
    Apply(voice);
    device_->Start(voice.source_, voice.clip_, 0);
    if (paused_) device_->Pause(voice.source_);
}

void AudioSystem::Stop(Voice& voice) {
    voice.state_ = Voice::State::Stopped;
    voice.position_ = 0;
    if (device_ && voice.source_) device_->Stop(voice.source_);
}

void AudioSystem::Pause(Voice& voice) {
    if (voice.state_ != Voice::State::Playing) return;
    voice.state_ = Voice::State::Paused;
    if (device_ && voice.source_) device_->Pause(voice.source_);
}

void AudioSystem::Resume(Voice& voice) {
    if (voice.state_ != Voice::State::Paused) return;
    voice.state_ = Voice::State::Playing;
    if (device_ && voice.source_ && !paused_) device_->Resume(voice.source_);
}

void AudioSystem::SetVolume(Voice& voice, float volume) {
    voice.volume_ = std::max(volume, 0.0f);
    Apply(voice);
}

void AudioSystem::SetPitch(Voice& voice, float pitch) {
    voice.pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    Apply(voice);
}

void AudioSystem::SetLoop(Voice& voice, bool loop) {
    voice.loop_ = loop;
    Apply(voice);
}

void AudioSystem::SetMuted(Voice& voice, bool muted) {
    voice.muted_ = muted;
    Apply(voice);
}

void AudioSystem::SetGroup(Voice& voice, AudioGroup group) {
    voice.group_ = group;
    Apply(voice);
}

void AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, AudioGroup group, float volume,
                              std::string_view key) {
    // The system holds the only reference: Update lets the voice go once it has stopped.
    auto voice = CreateVoice(group);
    SetVolume(*voice, volume);
    SetClip(*voice, std::move(clip));
    Play(*voice, key);
}

float AudioSystem::groupVolume(AudioGroup group) const { return groupVolumes_[static_cast<std::size_t>(group)]; }

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[static_cast<std::size_t>(group)] = std::max(volume, 0.0f);
    for (const auto& voice : voices_) Apply(*voice);
}

bool AudioSystem::groupEnabled(AudioGroup group) const { return groupEnabled_[static_cast<std::size_t>(group)]; }

void AudioSystem::SetGroupEnabled(AudioGroup group, bool enabled) {
    groupEnabled_[static_cast<std::size_t>(group)] = enabled;
    for (const auto& voice : voices_) Apply(*voice);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::max(volume, 0.0f);
    for (const auto& voice : voices_) Apply(*voice);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!device_) return;
    for (const auto& voice : voices_) {
        if (!voice->source_ || voice->state_ != Voice::State::Playing) continue;
        if (paused) {
            device_->Pause(voice->source_);
        } else {
            device_->Resume(voice->source_);
        }
    }
}

void AudioSystem::Record(float unscaledDelta) {
    unrecordedSamples_ += double(unscaledDelta) * AudioClip::kSampleRate;
    const auto count = static_cast<std::size_t>(unrecordedSamples_);
    unrecordedSamples_ -= double(count);
    std::vector<float>& samples = recording_->samples;
    const std::size_t first = samples.size();
    samples.resize(first + count);
    device_->Render(std::span(samples).subspan(first));
    const bool heard = !paused_ && std::ranges::any_of(voices_, [this](const std::shared_ptr<Voice>& voice) {
        return voice->playing() && voice->source_ && Gain(*voice) > 0;
    });
    // OpenAL eases a change of volume, and a stop, over its next mix: the frame after the last voice fell silent
    // still carries its fading.
    const bool fading = heardLastFrame_;
    heardLastFrame_ = heard;
    if (heard || fading || count == 0) return;
    auto& silences = recording_->silences;
    if (!silences.empty() && silences.back().second == first) {
        silences.back().second += count;
    } else {
        silences.emplace_back(first, first + count);
    }
}

void AudioSystem::Update(float unscaledDelta) {
    // The mix of the time that has just passed, before any voice moves on and ends.
    if (recording_) Record(unscaledDelta);
    clock_ += unscaledDelta;
    std::erase_if(recentStarts_,
                  [this](const HeardStart& start) { return clock_ - start.seconds >= kFusedStartSeconds; });
    if (!paused_) {
        for (const auto& voice : voices_) {
            if (voice->state_ != Voice::State::Playing) continue;
            const double duration = voice->clip_->duration();
            voice->position_ += double(unscaledDelta) * voice->pitch_;
            if (voice->position_ < duration) continue;
            if (voice->loop_) {
                voice->position_ = std::fmod(voice->position_, duration);
            } else {
                Stop(*voice);
            }
        }
    }
    // A voice that nobody else holds any more is done with once it is not playing.
    std::erase_if(voices_, [this](const std::shared_ptr<Voice>& voice) {
        if (voice.use_count() > 1 || voice->state_ == Voice::State::Playing) return false;
        if (voice->source_ && device_) device_->DestroySource(voice->source_);
        return true;
    });
}

std::vector<std::string> AudioSystem::TakeStartedKeys() { return std::exchange(started_, {}); }

SoundRecording AudioSystem::TakeRecording() {
    if (!recording_) return {};
    return std::exchange(*recording_, {});
}

}  // namespace engine
