#include "engine/audio/sound_recording.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synthesis.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using audiotest::kFrame;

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

// Sounds that add up past full scale are recorded as they add up, so that a listener finds the clipping; the same
// clip started again within 50 ms, in one frame or the next few, is heard once, though each voice keeps its time.
TEST(SoundRecordingTest, KeepsASumOverFullScaleAndHearsARepeatedStartOnce) {
    audiotest::AudioFixture fixture;
    std::vector<std::string> twelve;
    for (char name = 'A'; name < 'A' + 12; ++name) {
        twelve.push_back(std::string("Audio/Tone") + name);
        fixture.WriteTone(twelve.back(), 0.5f);
    }
    // Ten whole periods a frame: started a few frames apart, two of it add up in step.
    fixture.WriteTone("Audio/InStep", 0.5f, 600);
    engine::AudioSystem audio(*fixture.resources, fixture.pool, {.record = true});
    const auto peakOf = [&](const std::vector<std::string>& addresses, int framesApart = 0) {
        std::vector<std::shared_ptr<engine::Voice>> voices;
        for (const std::string& address : addresses) {
            if (!voices.empty()) {
                for (int frame = 0; frame < framesApart; ++frame) audio.Update(kFrame);
            }
            voices.push_back(audio.CreateVoice());
            audio.SetClip(*voices.back(), audio.bank().Get(address));
            audio.Play(*voices.back(), address);
        }
        for (int frame = 0; frame < 10; ++frame) audio.Update(kFrame);
        for (const auto& voice : voices) EXPECT_TRUE(voice->playing());
        const engine::SoundRecording recording = audio.TakeRecording();
        EXPECT_EQ(recording.starts.size(), addresses.size());
        // The next measure starts from silence, past the fading of these stops.
        for (const auto& voice : voices) audio.Stop(*voice);
        audio.Update(kFrame);
        audio.Update(kFrame);
        audio.TakeRecording();
        return engine::Peak(recording.samples);
    };
    const float one = engine::Peak(audio.bank().Get("Audio/ToneA")->samples);

    const float all = peakOf(twelve);
    EXPECT_NEAR(all, 12 * one, 0.01f);
    EXPECT_GT(all, 1.0f);
    EXPECT_NEAR(peakOf({"Audio/ToneA", "Audio/ToneA", "Audio/ToneA", "Audio/ToneA"}), one, 0.01f);

    const float inStep = engine::Peak(audio.bank().Get("Audio/InStep")->samples);
    EXPECT_NEAR(peakOf({"Audio/InStep", "Audio/InStep"}, /*framesApart=*/1), inStep, 0.01f);
    EXPECT_NEAR(peakOf({"Audio/InStep", "Audio/InStep"}, /*framesApart=*/2), inStep, 0.01f);
    EXPECT_GT(peakOf({"Audio/InStep", "Audio/InStep"}, /*framesApart=*/4), 1.5f * inStep)
        << "started 67 ms apart, the two are heard as two";
}

}  // namespace
