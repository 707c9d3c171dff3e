#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// The outputs that a Linux desktop plays through: its sound server, and ALSA when it has a sound card (without one
// ALSA can only fail, and says so in nine lines on standard error). OpenAL Soft would otherwise try JACK first, which
// loads the JACK client and its database library only to find no server; it skips the names that it does not know.
std::string DesktopOutputs() {
    int card = -1;
    const bool hasCard = snd_card_next(&card) == 0 && card >= 0;
    return hasCard ? "pipewire,pulse,alsa" : "pipewire,pulse";
}

std::filesystem::path EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The files where OpenAL Soft reads the player's settings: the system's, the desktop's, the player's own, and one
// named by ALSOFT_CONF.
std::vector<std::filesystem::path> OpenAlConfigFiles() {
    std::vector<std::filesystem::path> files{"/etc/openal/alsoft.conf"};
    const char* systemFolders = std::getenv("XDG_CONFIG_DIRS");
    std::string folders = systemFolders && *systemFolders ? systemFolders : "/etc/xdg";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start) files.push_back(std::filesystem::path(folders.substr(start, end - start)) / "alsoft.conf");
        start = end + 1;
    }
    const std::filesystem::path home = EnvironmentPath("HOME");
    if (!home.empty()) files.push_back(home / ".alsoftrc");
    const std::filesystem::path userFolder = EnvironmentPath("XDG_CONFIG_HOME");
    if (!userFolder.empty()) {
        files.push_back(userFolder / "alsoft.conf");
    } else if (!home.empty()) {
        files.push_back(home / ".config" / "alsoft.conf");
    }
    if (const auto named = EnvironmentPath("ALSOFT_CONF"); !named.empty()) files.push_back(named);
    return files;
}

// Whether a settings file chooses OpenAL's outputs: a non-empty "drivers" before any section or under [general].
bool ChoosesOutputs(const std::filesystem::path& file) {
    std::ifstream in(file);
    bool general = true;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (line[first] == '[') {
            general = line.compare(first, 9, "[general]") == 0;
            continue;
        }
        if (!general || line.compare(first, 7, "drivers") != 0) continue;
        const auto equals = line.find('=', first + 7);
        if (equals != std::string::npos && line.find_first_not_of(" \t\r", equals + 1) != std::string::npos)
            return true;
    }
    return false;
}

// Asks OpenAL for the desktop's outputs only, unless the player's environment or settings choose them.
void ChooseOutputs() {
    const auto files = OpenAlConfigFiles();
    if (std::none_of(files.begin(), files.end(), ChoosesOutputs))
        setenv("ALSOFT_DRIVERS", DesktopOutputs().c_str(), /*overwrite=*/0);
}

}  // namespace

struct AudioDevice::Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;  // a recorder's

    ~Context() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    ChooseOutputs();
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

std::unique_ptr<AudioDevice> AudioDevice::OpenRecorder() {
    auto context = std::make_unique<Context>();
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    context->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open && context->render) context->device = open(nullptr);
    // Without the limiter, a mix that goes past full scale is written as it is, for the listener to find.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,           ALC_FREQUENCY, AudioClip::kSampleRate,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,     0};
    if (context->device) context->context = alcCreateContext(context->device, attributes);
    if (!context->context || !alcMakeContextCurrent(context->context)) {
        log::Error("Audio", "OpenAL cannot record its mix into memory: the game plays silently");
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

void AudioDevice::Render(std::span<float> samples) {
    if (context_->render && !samples.empty())
        context_->render(context_->device, samples.data(), static_cast<ALCsizei>(samples.size()));
}

void AudioDevice::Set(unsigned source, float gain, float pitch, bool loop) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace engine
