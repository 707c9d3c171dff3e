/*
 * Times how long a three-layer recipe takes to become samples. The recipe is built once, outside
 * the timed loop; each iteration synthesizes a clip from it.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"

namespace {

// A second of a busy recipe: a swept square through a sweeping filter, a saw, and filtered noise.
engine::SoundRecipe OneSecondRecipe() {
    engine::SoundRecipe recipe;
    recipe.duration = 1;
    engine::SoundLayer square;
    square.wave = engine::Waveform::Square;
    square.frequency = 220;
    square.frequencyEnd = 880;
    square.filter = {engine::FilterKind::LowPass, 400, 6000, 1.2f};
    engine::SoundLayer saw;
    saw.wave = engine::Waveform::Saw;
    saw.frequency = 110;
    engine::SoundLayer noise;
    noise.wave = engine::Waveform::Noise;
    noise.gain = 0.3f;
    noise.filter = {engine::FilterKind::HighPass, 3000, 0, 0.707f};
    recipe.layers = {square, saw, noise};
    return recipe;
}

void SynthesizeOneSecond(benchmark::State& state) {
    const engine::SoundRecipe recipe = OneSecondRecipe();
    for (auto _ : state) {
        // The recipe is const, so the iterations all ask for the same sound and their times can be
        // averaged.
        auto clip = recipe.Synthesize();
        // Nothing plays the clip, so its samples are marked as used to keep the compiler from
        // dropping work.
        benchmark::DoNotOptimize(clip->samples.data());
    }
}
BENCHMARK(SynthesizeOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
