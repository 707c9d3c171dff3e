// The garage of a returning player drawn in a real window, every frame and as fast as the renderer goes: the CPU that
// one drawn frame costs and how many frames a second are shown. The game itself draws again only what moves (the
// driver bobbing behind the wheel) and draws nothing while the garage holds still; this is what each frame costs
// when all of it is drawn again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "benchmarks/desktop/whole_game.h"

namespace desktop {
namespace {

void GarageFrameInAWindow(benchmark::State& state) {
    const auto renderer = state.range(0) == 0 ? engine::RendererKind::OpenGl : engine::RendererKind::Software;
    state.SetLabel(renderer == engine::RendererKind::OpenGl ? "opengl" : "software");
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder, renderer), HostMode::Window);
    // Its art is rasterised on workers in real time: two seconds of frames leave them time to finish it.
    for (int frame = 0; frame < 600 && !GameStateIs(game::GameState::HangarMain); ++frame) host.StepFrame();
    for (int frame = 0; frame < 120; ++frame) {
        host.StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (!GameStateIs(game::GameState::HangarMain)) state.SkipWithError("the game did not open in the garage");
    const int shownBefore = host.presents();
    for (auto _ : state) {
        host.RedrawNextFrame();
        host.StepFrame();
    }
    state.counters["presents_per_s"] =
        benchmark::Counter(double(host.presents() - shownBefore), benchmark::Counter::kIsRate);
    ReportMemory(state, host);
}
BENCHMARK(GarageFrameInAWindow)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace desktop
