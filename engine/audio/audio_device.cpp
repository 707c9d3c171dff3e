#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace engine {

struct AudioDevice::Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~Context() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    auto context = std::make_unique<Context>();
    context->device = alcOpenDevice(nullptr);
    if (context->device) context->context = alcCreateContext(context->device, nullptr);
    if (!context->context || !alcMakeContextCurrent(context->context)) {
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) log::Info("Audio", "no audio device: the game plays silently");
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(context)));
}

AudioDevice::AudioDevice(std::unique_ptr<Context> context) : context_(std::move(context)) {}

AudioDevice::~AudioDevice() {
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
}

unsigned AudioDevice::CreateSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Sounds are not placed in space: each plays at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return source;
}

void AudioDevice::DestroySource(unsigned source) {
    const ALuint name = source;
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, 0);
    alDeleteSources(1, &name);
}

unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.name;
    std::vector<std::int16_t> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 AudioClip::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, name});
    return name;
}

void AudioDevice::Start(unsigned source, const std::shared_ptr<const AudioClip>& clip, double offset) {
    const ALuint name = source;
    alSourceStop(name);
    const unsigned buffer = clip && !clip->samples.empty() ? BufferFor(clip) : 0;
    alSourcei(name, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    alSourcef(name, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(name);
}

void AudioDevice::Pause(unsigned source) { alSourcePause(source); }

void AudioDevice::Resume(unsigned source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(source);
}

void AudioDevice::Stop(unsigned source) { alSourceStop(source); }

void AudioDevice::Set(unsigned source, float gain, float pitch, bool loop) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace engine
