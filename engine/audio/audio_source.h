#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/resources/content_value.h"
#include "engine/scene/script.h"

namespace engine {

class Voice;
template <class T>
class TypeBuilder;

// A node's player of one sound or piece of music: the clip it names under Audio/, its volume, pitch and looping,
// played, paused and stopped by the game's view scripts. It keeps time on the game's unscaled clock, so it reports
// the end of a clip on time with or without a sound card. Disabling it stops it; `playOnStart` plays the clip each
// time it is enabled.
class AudioSource final : public Script {
public:
    explicit AudioSource(AudioSystem& audio);

    static void Describe(TypeBuilder<AudioSource>& type);

    // The address of the clip's recipe ("Audio/Ui/Tap"); it is synthesised, if it has not been, on first play.
    const std::string& clip() const { return clip_.address; }
    void SetClip(std::string address);
    // Whether the clip named exists and could be made.
    bool hasClip();

    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    AudioGroup group() const { return group_; }
    void SetGroup(AudioGroup group);
    bool playOnStart() const { return playOnStart_; }
    void SetPlayOnStart(bool play) { playOnStart_ = play; }
    // The name that the record of sounds started gives this source's plays; the clip's address when empty.
    const std::string& key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    double time() const;
    // Plays another clip once over this one, at this source's volume times `volumeScale`, in its group.
    void PlayOneShot(std::string_view address, float volumeScale = 1);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // The voice, made on first need, with this source's settings and clip.
    Voice* Ready();
    std::string_view RecordedKey() const;

    Handle<AudioSystem> audio_;
    std::shared_ptr<Voice> voice_;
    bool clipLoaded_ = false;
    ContentPath clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnStart_ = false;
    AudioGroup group_ = AudioGroup::Sound;
    std::string key_;
};

}  // namespace engine
