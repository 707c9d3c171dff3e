#include "engine/audio/sound_recording.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_bank.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A recording system hears what the game plays on its clock: the mix holds the clip at its volume from the sample it
// started at, the start names it, and the time before and after it is silence.
TEST(SoundRecordingTest, HoldsTheMixOnTheGameClockWithEachStartAndTheSilencesBetween) {
    audiotest::AudioFixture fixture;
    fixture.WriteTone("Audio/Tone", 0.1f);
    engine::AudioSystem audio(*fixture.resources, fixture.pool, {.record = true});
    const auto clip = audio.bank().Get("Audio/Tone");
    ASSERT_TRUE(clip);
    ASSERT_FALSE(clip->samples.empty()) << "a recorder hears its clips, so they are synthesised";

    audio.Update(kFrame);  // a frame with nothing playing
    auto voice = audio.CreateVoice();
    audio.SetClip(*voice, clip);
    audio.SetVolume(*voice, 0.5f);
    audio.Play(*voice, "tone");
    for (int frame = 0; frame < 20; ++frame) audio.Update(kFrame);

    const engine::SoundRecording recording = audio.TakeRecording();
    EXPECT_EQ(recording.samples.size(), static_cast<std::size_t>(21 * kFrame * engine::AudioClip::kSampleRate));
    ASSERT_EQ(recording.starts.size(), 1u);
    const auto& start = recording.starts.front();
    EXPECT_EQ(start.key, "tone");
    EXPECT_EQ(start.clip, clip);
    EXPECT_FLOAT_EQ(start.gain, 0.5f);
    ASSERT_LE(start.sample + clip->samples.size(), recording.samples.size());
    for (std::size_t i = 0; i < clip->samples.size(); i += 97)
        ASSERT_NEAR(recording.samples[start.sample + i], 0.5f * clip->samples[i], 1e-3f) << "sample " << i;

    ASSERT_EQ(recording.silences.size(), 2u);
    EXPECT_EQ(recording.silences.front().first, 0u);
    EXPECT_EQ(recording.silences.front().second, start.sample);
    EXPECT_GE(recording.silences.back().first, start.sample + clip->samples.size());
    EXPECT_EQ(recording.silences.back().second, recording.samples.size());
    for (std::size_t i = recording.silences.back().first; i < recording.samples.size(); ++i)
        ASSERT_EQ(recording.samples[i], 0.0f);

    EXPECT_TRUE(audio.TakeRecording().samples.empty()) << "the next recording starts afresh";
}

}  // namespace
