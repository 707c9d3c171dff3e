#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"

namespace engine {

class AudioDevice;
class Resources;
class SoundBank;
class ThreadPool;
struct AudioClip;
struct SoundRecording;
template <class T>
class TypeBuilder;

// The volume groups that the player's settings switch: music, and every other sound.
enum class AudioGroup { Sound, Music };
void Describe(TypeBuilder<AudioGroup>& type);

struct AudioOptions {
    // Tests and tools leave the device closed: everything keeps time the same, in silence.
    bool openDevice = true;
    // Tools that listen to the game record it instead of opening the device: OpenAL mixes into memory, at each
    // update exactly the time that passed, so that a game on a virtual clock is heard as it would have sounded.
    bool record = false;
    // Tools that check which sounds the game starts keep their keys until asked (TakeStartedKeys); a game played for
    // hours keeps none.
    bool keepStartedKeys = false;
};

class AudioSystem;

// One clip being played: its settings and where it is. Its position moves on the game's unscaled clock, whatever
// the sound card does, so that a clip ends on time with no audio device at all; the device, when there is one, only
// makes it heard. Made by AudioSystem::CreateVoice; held by the audio source that plays it.
class Voice {
public:
    enum class State { Stopped, Playing, Paused };

    State state() const { return state_; }
    bool playing() const { return state_ == State::Playing; }
    // Seconds into the clip.
    double position() const { return position_; }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    bool loop() const { return loop_; }
    bool muted() const { return muted_; }
    AudioGroup group() const { return group_; }

private:
    friend class AudioSystem;
    std::shared_ptr<const AudioClip> clip_;
    State state_ = State::Stopped;
    double position_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool muted_ = false;
    AudioGroup group_ = AudioGroup::Sound;
    unsigned source_ = 0;  // the device's source, 0 for none
};

// The game's sound: it makes clips from recipes (through its bank), keeps every voice's playing state on the
// unscaled clock, holds the volumes of the groups and of the listener, and hands the voices to OpenAL when a device
// opened. Without one it says so once in the log, as information, and carries on in silence, synthesising nothing. It
// also keeps the keys of the sounds started, and when asked the whole recording, for tools that check what the game
// played. Main thread only.
class AudioSystem : public Trackable {
public:
    AudioSystem(Resources& resources, ThreadPool& pool, AudioOptions options = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    SoundBank& bank() { return *bank_; }
    bool hasDevice() const;

    std::shared_ptr<Voice> CreateVoice(AudioGroup group = AudioGroup::Sound);
    void SetClip(Voice& voice, std::shared_ptr<const AudioClip> clip);
    // Starts the clip from its beginning; `key` names the sound in the record of sounds started. A voice without a
    // clip is recorded and stays stopped. A clip started again less than 50 ms after it was last heard starting
    // keeps time unheard.
    void Play(Voice& voice, std::string_view key);
    void Stop(Voice& voice);
    void Pause(Voice& voice);
    void Resume(Voice& voice);
    void SetVolume(Voice& voice, float volume);
    // The speed of play, which also moves the pitch; kept from 0.05 to 4.
    void SetPitch(Voice& voice, float pitch);
    void SetLoop(Voice& voice, bool loop);
    void SetMuted(Voice& voice, bool muted);
    void SetGroup(Voice& voice, AudioGroup group);
    // Plays a clip once at a volume, on a voice of its own that goes when the clip ends.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, AudioGroup group, float volume, std::string_view key);

    float groupVolume(AudioGroup group) const;
    void SetGroupVolume(AudioGroup group, float volume);
    bool groupEnabled(AudioGroup group) const;
    // The player's switch of a group: off silences it without stopping its sounds.
    void SetGroupEnabled(AudioGroup group, bool enabled);
    // The listener's volume over everything.
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    // Holds every voice where it is (the game in the background) and lets them go on again.
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    // The volume a voice is heard at: its own, its group's and the listener's, or 0 when it or its group is silenced.
    float Gain(const Voice& voice) const;

    // Moves every playing voice on by a frame of unscaled time, recording that time's mix first when recording; the
    // host calls it once a frame.
    void Update(float unscaledDelta);

    // The keys of the sounds started since the last call, in order, when they are kept.
    std::vector<std::string> TakeStartedKeys();
    // Everything recorded since the last call, when the system records; the next recording starts at its sample 0.
    SoundRecording TakeRecording();
    std::size_t voiceCount() const { return voices_.size(); }

private:
    void Apply(Voice& voice);
    void Record(float unscaledDelta);

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<SoundBank> bank_;  // synthesises only when the device opened
    std::vector<std::shared_ptr<Voice>> voices_;
    std::array<float, 2> groupVolumes_{1, 1};
    std::array<bool, 2> groupEnabled_{true, true};
    float listenerVolume_ = 1;
    bool paused_ = false;
    bool keepStartedKeys_;
    std::vector<std::string> started_;
    // The clips heard starting lately, each with the time it started on the clock of the time updated.
    struct HeardStart {
        const AudioClip* clip = nullptr;
        double seconds = 0;
    };
    std::vector<HeardStart> recentStarts_;
    double clock_ = 0;
    std::unique_ptr<SoundRecording> recording_;  // when recording
    double unrecordedSamples_ = 0;               // the part of a sample that the last frames left over
    bool heardLastFrame_ = false;
};

}  // namespace engine
