#include "tools/listen/sound_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace {

std::vector<float> Tone(float hz, float amplitude, float seconds = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / engine::AudioClip::kSampleRate);
    return samples;
}

std::size_t Band(float centre) {
    return static_cast<std::size_t>(std::find(listen::kOctaveCentres.begin(), listen::kOctaveCentres.end(), centre) -
                                    listen::kOctaveCentres.begin());
}

// A tone's level lies in its own octave band, at its root-mean-square level, and far lower in the others.
TEST(SoundMeasuresTest, OctaveBandsHoldATonesLevelInItsBand) {
    const listen::OctaveLevels bands = listen::OctaveBands(Tone(1000, 0.5f));
    EXPECT_NEAR(bands[Band(1000)], listen::Decibels(0.5f / std::numbers::sqrt2_v<float>), 0.2f);
    for (const float other : {63.0f, 250.0f, 4000.0f, 16000.0f}) EXPECT_LT(bands[Band(other)], bands[Band(1000)] - 30);
}

// Two sounds are as far apart as their bands differ most, counting only bands that one of them fills: a tone an
// octave up is far apart, the same tone a little louder is not, and a band that both leave empty never counts.
TEST(SoundMeasuresTest, BandGapsCountOnlyTheBandsThatSound) {
    const auto tone = listen::OctaveBands(Tone(500, 0.3f));
    EXPECT_GT(listen::LargestBandGap(tone, listen::OctaveBands(Tone(2000, 0.3f))), 30);
    EXPECT_NEAR(listen::LargestBandGap(tone, listen::OctaveBands(Tone(500, 0.3f * 1.122f))), 1.0f, 0.2f);
    EXPECT_EQ(listen::LargestBandGap(tone, tone), 0);
    EXPECT_EQ(listen::OctaveBands({})[Band(500)], listen::Decibels(0));
}

}  // namespace
