/*
 * Tests the audio system's voices through its clock, its volumes and its list of started keys.
 * Each Update moves the voices by the time given, so lengths are counted in frames of a sixtieth
 * of a second. The clock test runs the same helper with and without an output device, since the
 * timing must not depend on one. Gain is read as a number, so no sound has to be heard.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sound_bank.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using audiotest::AudioFixture;
using audiotest::kFrame;
using engine::AudioGroup;
using engine::Voice;

// Frames until the voice stops, at most `limit`.
int FramesUntilStopped(engine::AudioSystem& audio, const Voice& voice, int limit = 1000) {
    int frames = 0;
    // The limit keeps a voice that never stops from hanging the test; a result equal to the limit
    // can therefore mean that it still plays.
    while (voice.playing() && frames < limit) {
        audio.Update(kFrame);
        ++frames;
    }
    return frames;
}

void ExpectClipEndsOnTheClock(AudioFixture& fixture) {
    fixture.WriteTone("Audio/Half", 0.5f);
    engine::AudioSystem& audio = *fixture.audio;
    auto voice = audio.CreateVoice();
    audio.SetClip(*voice, audio.bank().Get("Audio/Half"));
    audio.Play(*voice, "half");
    EXPECT_EQ(FramesUntilStopped(audio, *voice), 30);  // 0.5 s at 60 frames a second
    // A voice that has ended is back at the start, so the next Play needs no rewinding.
    EXPECT_EQ(voice->position(), 0.0);

    // Twice the speed ends in half the time; paused frames do not count.
    audio.SetPitch(*voice, 2);
    audio.Play(*voice, "half");
    audio.Pause(*voice);
    // 100 frames would end the clip several times over if a paused voice kept counting.
    for (int i = 0; i < 100; ++i) audio.Update(kFrame);
    EXPECT_EQ(voice->state(), Voice::State::Paused);
    audio.Resume(*voice);
    EXPECT_EQ(FramesUntilStopped(audio, *voice), 15);
}

TEST(AudioSystemTest, ClipEndsOnTheGameClockWithoutADevice) {
    AudioFixture fixture;
    EXPECT_FALSE(fixture.audio->hasDevice());
    ExpectClipEndsOnTheClock(fixture);
}

TEST(AudioSystemTest, ClipEndsOnTheGameClockWithASilentDevice) {
    // OpenAL Soft reads this variable to choose its outputs, so it has to be set before the
    // fixture opens the device. Its "null" output plays to nowhere and needs no sound card.
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioFixture fixture(/*openDevice=*/true);
    ExpectClipEndsOnTheClock(fixture);
}

TEST(AudioSystemTest, LoopingVoiceWrapsUntilStopped) {
    AudioFixture fixture;
    fixture.WriteTone("Audio/Short", 0.1f);
    engine::AudioSystem& audio = *fixture.audio;
    auto voice = audio.CreateVoice();
    audio.SetClip(*voice, audio.bank().Get("Audio/Short"));
    audio.SetLoop(*voice, true);
    audio.Play(*voice, "short");
    for (int i = 0; i < 100; ++i) audio.Update(kFrame);
    EXPECT_TRUE(voice->playing());
    // 100 frames are about 1.67 s, over sixteen lengths of the clip, yet the position stays within
    // one length.
    EXPECT_LT(voice->position(), 0.1);
    audio.SetLoop(*voice, false);
    // With looping turned off the voice plays on to the end of its current round, at most 0.1 s or
    // 6 frames away.
    EXPECT_LE(FramesUntilStopped(audio, *voice), 6);
    audio.SetLoop(*voice, true);
    audio.Play(*voice, "short");
    audio.Stop(*voice);
    EXPECT_FALSE(voice->playing());
}

TEST(AudioSystemTest, GroupsListenerAndMuteSetTheVolumeHeard) {
    AudioFixture fixture;
    engine::AudioSystem& audio = *fixture.audio;
    auto sound = audio.CreateVoice(AudioGroup::Sound);
    auto music = audio.CreateVoice(AudioGroup::Music);
    audio.SetVolume(*sound, 0.5f);
    audio.SetVolume(*music, 0.8f);
    audio.SetGroupVolume(AudioGroup::Music, 0.5f);
    EXPECT_FLOAT_EQ(audio.Gain(*sound), 0.5f);
    // The voice's volume times its group's: 0.8 * 0.5. The sound voice keeps 0.5, as its group was
    // not touched.
    EXPECT_FLOAT_EQ(audio.Gain(*music), 0.4f);

    // The player's music switch silences music only, and gives it back at its volume.
    audio.SetGroupEnabled(AudioGroup::Music, false);
    EXPECT_EQ(audio.Gain(*music), 0.0f);
    EXPECT_FLOAT_EQ(audio.Gain(*sound), 0.5f);
    audio.SetGroupEnabled(AudioGroup::Music, true);
    EXPECT_FLOAT_EQ(audio.Gain(*music), 0.4f);

    audio.SetListenerVolume(0.5f);
    // The listener's volume multiplies on top: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(audio.Gain(*sound), 0.25f);
    audio.SetMuted(*sound, true);
    EXPECT_EQ(audio.Gain(*sound), 0.0f);
    // Never louder than full scale, never below silence.
    audio.SetListenerVolume(1);
    audio.SetVolume(*music, 9);
    audio.SetGroupVolume(AudioGroup::Music, 9);
    // 9 * 9 is held at 1, and the negative volume below at 0.
    EXPECT_EQ(audio.Gain(*music), 1.0f);
    audio.SetVolume(*music, -1);
    EXPECT_EQ(audio.Gain(*music), 0.0f);
}

// A game played for hours starts sounds without end: only a tool that asks for their keys has them kept.
TEST(AudioSystemTest, KeepsNoStartedKeysUnlessAskedTo) {
    AudioFixture fixture;
    // A system of its own, because the fixture's is built with keepStartedKeys on.
    engine::AudioSystem audio(*fixture.resources, fixture.pool, {.openDevice = false});
    // A null clip is enough here: as the next test shows, such a start is recorded where keys are
    // kept.
    audio.PlayOneShot(nullptr, AudioGroup::Sound, 1, "ui_tap");
    EXPECT_TRUE(audio.TakeStartedKeys().empty());
}

TEST(AudioSystemTest, RecordsStartedKeysAndLetsFinishedOneShotsGo) {
    AudioFixture fixture;
    fixture.WriteTone("Audio/Blip", 0.05f);
    engine::AudioSystem& audio = *fixture.audio;
    const auto clip = audio.bank().Get("Audio/Blip");
    audio.PlayOneShot(clip, AudioGroup::Sound, 1, "ui_tap");
    audio.PlayOneShot(nullptr, AudioGroup::Sound, 1, "missing_clip");
    EXPECT_EQ(audio.TakeStartedKeys(), (std::vector<std::string>{"ui_tap", "missing_clip"}));
    // Taking the keys empties the list, so a second call finds nothing.
    EXPECT_TRUE(audio.TakeStartedKeys().empty());
    audio.Update(kFrame);
    EXPECT_EQ(audio.voiceCount(), 1u);  // the silent one went at once
    // Five frames in all, 0.083 s, outlast the 0.05 s clip, and the system lets go of the voice
    // that it made for it.
    for (int i = 0; i < 4; ++i) audio.Update(kFrame);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST(AudioSystemTest, PausedListenerHoldsEveryVoice) {
    AudioFixture fixture;
    fixture.WriteTone("Audio/Half", 0.5f);
    engine::AudioSystem& audio = *fixture.audio;
    auto voice = audio.CreateVoice();
    audio.SetClip(*voice, audio.bank().Get("Audio/Half"));
    audio.Play(*voice, "half");
    audio.SetPaused(true);
    for (int i = 0; i < 100; ++i) audio.Update(kFrame);
    // Pausing the system leaves the voice's own state at playing and only holds its position,
    // unlike Pause on a single voice.
    EXPECT_TRUE(voice->playing());
    EXPECT_EQ(voice->position(), 0.0);
    audio.SetPaused(false);
    // The full 30 frames remain, so none of the paused time was counted.
    EXPECT_EQ(FramesUntilStopped(audio, *voice), 30);
}

}  // namespace
