#include "engine/audio/synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_recipe.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"

namespace {

using audiotest::AudioFixture;

constexpr const char* kLoudSquares = R"({"$type": "SoundRecipe", "duration": 0.4, "layers": [
    {"wave": "Square", "frequency": 110, "gain": 8, "envelope": {"attack": 0, "sustain": 1, "release": 0}},
    {"wave": "Saw", "frequency": 220, "gain": 8, "envelope": {"attack": 0, "sustain": 1, "release": 0}},
    {"wave": "Noise", "gain": 8}]})";
constexpr const char* kQuietSine = R"({"$type": "SoundRecipe", "duration": 0.4, "layers": [
    {"wave": "Sine", "frequency": 660, "gain": 0.01}]})";
constexpr const char* kSweptNoise = R"({"$type": "SoundRecipe", "duration": 0.3, "seed": 7, "layers": [
    {"wave": "Noise", "filter": {"kind": "LowPass", "cutoff": 200, "cutoffEnd": 8000, "resonance": 4}},
    {"wave": "Triangle", "frequency": 300, "frequencyEnd": 1200, "start": 0.1, "gain": 3}]})";

TEST(SynthesisTest, ClipsAreLevelNeverClipAndStartAndEndInSilence) {
    AudioFixture fixture;
    fixture.Write("Audio/Loud", kLoudSquares);
    fixture.Write("Audio/Quiet", kQuietSine);
    fixture.Write("Audio/Swept", kSweptNoise);
    for (const char* address : {"Audio/Loud", "Audio/Quiet", "Audio/Swept"}) {
        SCOPED_TRACE(address);
        const auto clip = fixture.heard->Get(address);
        ASSERT_TRUE(clip);
        EXPECT_LE(engine::Peak(clip->samples), engine::kPeakCeiling + 1e-6f);
        // Level with each other: each sounds at the same loudness, or is held down by its peak.
        const float loudness = engine::Loudness(clip->samples);
        EXPECT_TRUE(std::abs(loudness - engine::kTargetLoudness) < 1e-3f ||
                    std::abs(engine::Peak(clip->samples) - engine::kPeakCeiling) < 1e-3f)
            << loudness;
        // No click: a square with no attack still starts and ends at silence.
        EXPECT_LT(std::abs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::abs(clip->samples.back()), 1e-2f);
    }
}

// A sound's loudness is its level while it sounds, all of it: the silence around it and the last of its fading do not
// lower it.
TEST(SynthesisTest, LoudnessIsTheLevelOfTheSoundingPart) {
    std::vector<float> tone(4410);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(0.0627f * float(i));
    const float level = engine::Loudness(tone);
    EXPECT_NEAR(level, 0.5f / std::sqrt(2.0f), 0.01f);
    std::vector<float> padded(44100, 0.0f);
    std::copy(tone.begin(), tone.end(), padded.begin() + 22050);
    EXPECT_NEAR(engine::Loudness(padded), level, 0.005f);
    std::vector<float> tail = tone;
    for (std::size_t i = 0; i < 44100; ++i) tail.push_back(0.005f * std::sin(0.0627f * float(i)));  // 40 dB down
    EXPECT_NEAR(engine::Loudness(tail), level, 0.005f);
    // A sound that falls 10 dB halfway counts both halves, not only its loudest moment.
    std::vector<float> falling = tone;
    for (std::size_t i = 0; i < tone.size(); ++i) falling.push_back(tone[i] * 0.316f);
    EXPECT_NEAR(engine::Loudness(falling), level * std::sqrt((1 + 0.316f * 0.316f) / 2), 0.005f);
}

TEST(SynthesisTest, LayerStartingInsideASoundRisesWithoutAClick) {
    AudioFixture fixture;
    // A slow square holds at full level for 10 ms after it starts: only the layer's own rise can soften its step.
    fixture.Write("Audio/Late", R"({"$type": "SoundRecipe", "duration": 0.3, "layers": [
        {"wave": "Square", "frequency": 50, "start": 0.1, "envelope": {"attack": 0, "sustain": 1}}]})");
    const auto clip = fixture.heard->Get("Audio/Late");
    ASSERT_TRUE(clip);
    const std::size_t start = engine::AudioClip::kSampleRate / 10;
    EXPECT_LT(std::abs(clip->samples[start + 22]), 0.5f * std::abs(clip->samples[start + 200]));
}

TEST(SynthesisTest, IsDeterministicOnWorkersAndInline) {
    AudioFixture inlineFixture;
    inlineFixture.Write("Audio/Swept", kSweptNoise);
    const auto first = inlineFixture.heard->Get("Audio/Swept");

    AudioFixture pooled;
    engine::ThreadPool workers(2);
    engine::SoundBank bank(*pooled.resources, workers, engine::SoundBank::Clips::Heard);
    pooled.Write("Audio/Swept", kSweptNoise);
    bank.Preload("Audio/Swept");
    const auto second = bank.Get("Audio/Swept");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->samples, second->samples);
    EXPECT_EQ(first->samples.size(), std::size_t(0.3 * engine::AudioClip::kSampleRate));
    // Asked again, the bank gives the clip it made.
    EXPECT_EQ(bank.Get("Audio/Swept"), second);
}

TEST(SynthesisTest, ReadsNotesChordsRestsAndLengths) {
    EXPECT_NEAR(*engine::NoteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(*engine::NoteFrequency("C4"), 261.626f, 1e-2f);
    EXPECT_NEAR(*engine::NoteFrequency("F#3"), 184.997f, 1e-2f);
    EXPECT_NEAR(*engine::NoteFrequency("Bb2"), 116.541f, 1e-2f);

    const auto steps = engine::ParseNotes("C4 - E4+G4:3 | A4:2");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 4u);
    EXPECT_EQ((*steps)[0].frequencies.size(), 1u);
    EXPECT_TRUE((*steps)[1].frequencies.empty());
    EXPECT_EQ((*steps)[2].frequencies.size(), 2u);
    EXPECT_EQ((*steps)[2].length, 3);
    EXPECT_EQ((*steps)[3].length, 2);

    for (const char* bad : {"H4", "C", "C44", "C4:", "C4:0", "C4+", "c4", "C4:x"}) {
        std::string token;
        EXPECT_FALSE(engine::ParseNotes(std::string("C4 ") + bad, &token)) << bad;
        EXPECT_EQ(token, bad);
    }
}

TEST(SynthesisTest, MusicLastsItsStepsAndLoopsWithoutASeam) {
    AudioFixture fixture;
    fixture.Write("Audio/Organ", R"({"$type": "SoundRecipe", "layers": [
        {"wave": "Sine", "frequency": 440, "envelope": {"attack": 0.01, "sustain": 1, "release": 0.2}}]})");
    // 120 beats a minute, 4 steps a beat: a step is 0.125 s; the last note rings over the end into the start.
    fixture.Write("Audio/Tune", R"({"$type": "MusicRecipe", "tempo": 120, "steps": 8, "tracks": [
        {"instrument": "Audio/Organ", "notes": "- - - - - - - A4"}]})");
    const auto clip = fixture.heard->Get("Audio/Tune");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->looping);
    EXPECT_EQ(clip->samples.size(), std::size_t(8 * 0.125 * engine::AudioClip::kSampleRate));
    const std::size_t tenMs = engine::AudioClip::kSampleRate / 100;
    EXPECT_GT(engine::Peak(std::span(clip->samples).first(tenMs)), 0.05f);  // the release wrapped round
    EXPECT_LE(engine::Peak(clip->samples), engine::kPeakCeiling + 1e-6f);
}

// Without a sound card nothing is synthesised, yet each clip is as long as the one a device would play: a piece that
// stops lets its last note ring past its steps, and a sound without a duration lasts until its layers have released.
TEST(SynthesisTest, UnheardClipsAreAsLongAsHeardOnes) {
    AudioFixture fixture;
    fixture.Write("Audio/Organ", R"({"$type": "SoundRecipe", "layers": [
        {"wave": "Sine", "frequency": 440, "envelope": {"attack": 0.01, "sustain": 1, "release": 0.3}}]})");
    fixture.Write("Audio/Ending", R"({"$type": "MusicRecipe", "loop": false, "tempo": 90, "tracks": [
        {"instrument": "Audio/Organ", "notes": "C4 E4+G4:2 - A4"}, {"instrument": "Audio/Organ", "notes": "C3:6"}]})");
    fixture.Write("Audio/Looping", R"({"$type": "MusicRecipe", "tempo": 120, "steps": 8, "tracks": [
        {"instrument": "Audio/Organ", "notes": "- - - - - - - A4"}]})");
    fixture.Write("Audio/Swept", kSweptNoise);
    for (const char* address : {"Audio/Organ", "Audio/Ending", "Audio/Looping", "Audio/Swept"}) {
        SCOPED_TRACE(address);
        const auto heard = fixture.heard->Get(address);
        const auto unheard = fixture.audio->bank().Get(address);
        ASSERT_TRUE(heard && unheard);
        EXPECT_TRUE(unheard->samples.empty());
        EXPECT_EQ(heard->length, heard->samples.size());
        EXPECT_EQ(unheard->length, heard->length);
        EXPECT_EQ(unheard->looping, heard->looping);
    }
    // The ending piece's six steps take a second; its last note's release rings on after them.
    EXPECT_GT(fixture.audio->bank().Get("Audio/Ending")->duration(), 1.2);
}

TEST(SynthesisTest, BrokenRecipesAreReportedByFileAndField) {
    AudioFixture fixture;
    fixture.Write("Audio/Organ", R"({"$type": "SoundRecipe", "layers": [{"wave": "Sine"}]})");
    fixture.Write("Audio/Tune", R"({"$type": "MusicRecipe", "tracks": [
        {"instrument": "Audio/Organ", "notes": "C4 Q9"}]})");
    fixture.Write("Audio/Empty", R"({"$type": "SoundRecipe", "level": 2})");
    testsupport::ExpectedError badNote("\"Q9\" is not a note");
    testsupport::ExpectedError noLayers("a sound needs at least one layer");
    testsupport::ExpectedError badLevel("level: must be from 0 to 1");
    fixture.heard->Get("Audio/Tune");
    fixture.heard->Get("Audio/Empty");
}

}  // namespace

namespace {

// Every recipe of the game's own content makes a clip that is heard, within the ceiling, of a sensible length; where
// nothing hears it, the clip is made as long without a sample synthesised.
TEST(SynthesisTest, GameRecipesMakeLevelClips) {
    const auto source = testsupport::SourceFolder();
    engine::RegisterResourceTypes(engine::Types());
    engine::Resources resources(source / "content");
    engine::ThreadPool pool(0);
    engine::AudioSystem audio(resources, pool, {.openDevice = false});
    engine::RegisterAudioTypes(engine::Types(), audio);
    engine::SoundBank heard(resources, pool, engine::SoundBank::Clips::Heard);
    const auto addresses = resources.Addresses("Audio", engine::TypeOf<engine::AudioRecipe>());
    EXPECT_FALSE(addresses.empty());
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        const auto clip = heard.Get(address);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->duration(), 0.01);
        EXPECT_LT(clip->duration(), 60.0);
        EXPECT_GT(engine::Peak(clip->samples), 0.05f);
        EXPECT_LE(engine::Peak(clip->samples), engine::kPeakCeiling + 1e-6f);

        const auto unheard = audio.bank().Get(address);
        ASSERT_TRUE(unheard);
        EXPECT_TRUE(unheard->samples.empty());
        EXPECT_EQ(unheard->length, clip->samples.size());
        EXPECT_EQ(unheard->looping, clip->looping);
    }
}

}  // namespace
