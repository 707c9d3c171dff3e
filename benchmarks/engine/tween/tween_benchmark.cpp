#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_runner.h"

namespace engine {
namespace {

// A screen full of animation: 1,000 tweens of positions, each an endless yoyo so that the count stays constant.
void UpdateThousandTweens(benchmark::State& state) {
    TweenRunner runner;
    std::vector<Vec3> positions(1000, Vec3(0));
    for (auto& position : positions) {
        runner
            .To<Vec3>(
                {}, [&position] { return position; }, [&position](Vec3 v) { position = v; }, Vec3(5, 3, 0), 1)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        runner.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(UpdateThousandTweens);

// The same count as 250 sequences of four steps each, the shape that buttons and popups use.
void UpdateThousandTweensInSequences(benchmark::State& state) {
    TweenRunner runner;
    std::vector<float> values(1000, 0.0f);
    for (int s = 0; s < 250; ++s) {
        auto sequence = runner.Sequence({});
        for (int step = 0; step < 4; ++step) {
            float& value = values[s * 4 + step];
            sequence.Append(runner.To<float>(
                {}, [&value] { return value; }, [&value](float v) { value = v; }, 1, 0.25f));
        }
        sequence.SetLoops(-1);
    }
    for (auto _ : state) {
        runner.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(UpdateThousandTweensInSequences);

}  // namespace
}  // namespace engine
