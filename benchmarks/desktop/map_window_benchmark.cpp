// The race map of a returning player in a real window (1280 × 720, or the size that BRAKKON_BENCH_WINDOW names), with
// chapter 1 open and its first race's side panel in, drawn whole every frame and shown at once, as fast as the
// renderer goes: the frames' times, how many a second are shown, the process's peak memory (and by the moments
// before: in the garage, once the curtain comes) and where its memory lies, and the rasters its art took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "benchmarks/desktop/whole_game.h"
#include "engine/ecs/group.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/map.h"

namespace desktop {
namespace {

// Runs real-time frames for a while, so that the moves and the art's rasterising on workers are over.
void Settle(Host& host, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        host.StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

// Selects the group's first entity, as its button's tap does.
bool SelectFirst(engine::ecs::Group<game::MapEntity>& group) {
    game::MapEntity* first = nullptr;
    group.ForEach([&](game::MapEntity& entity) {
        if (first == nullptr) first = &entity;
    });
    if (first == nullptr) return false;
    first->isSelected(true);
    return true;
}

void MapWithASidePanelInAWindow(benchmark::State& state) {
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder, engine::RendererKind::OpenGl), HostMode::Window);
    if (!OpensInTheGarage(host)) return state.SkipWithError("the game did not open in the garage");
    // The most the process has held by each moment tells which of them sets the map's peak.
    state.counters["peak_mb_in_the_garage"] = PeakMegabytes();
    game::Services::sharedInstance().gameService()->SetGameStateWithSwitchPlane(game::GameState::Map);
    Settle(host, 1);
    state.counters["peak_mb_once_the_curtain_comes"] = PeakMegabytes();
    Settle(host, 179);
    if (!GameStateIs(game::GameState::Map)) return state.SkipWithError("the map did not open");
    game::MapContext& map = *game::Contexts::sharedInstance().map;
    if (!SelectFirst(map.GetGroup(game::MapMatcher::Chapter()))) return state.SkipWithError("the map has no chapter");
    Settle(host, 120);
    if (!SelectFirst(map.GetGroup(game::MapMatcher::Marker()))) return state.SkipWithError("chapter 1 has no race");
    Settle(host, 120);

    std::vector<double> milliseconds;
    const int shownBefore = host.presents();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.RedrawNextFrame();
        host.StepFrame();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ReportFrames(state, milliseconds);
    state.counters["frames_shown_per_s"] = seconds > 0 ? (host.presents() - shownBefore) / seconds : 0;
    ReportRasters(state, host);
    ReportMemory(state, host);
}
// One game, ten seconds of frames at 60 a second: its memory is of one map alone.
BENCHMARK(MapWithASidePanelInAWindow)
    ->Iterations(600)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace desktop
