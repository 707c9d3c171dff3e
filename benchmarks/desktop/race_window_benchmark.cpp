// The four-car online race of a returning player in a real window (1280 × 720, or the size that BRAKKON_BENCH_WINDOW
// names), from its start to the player's result: each frame one fixed step of the race, drawn whole and shown at
// once, as fast as the renderer goes (no frame-rate cap). How many frames a second are shown, how long the longest
// frame takes once the race runs, the draw calls a frame takes, the CPU that a shown frame costs the whole process (the
// renderer's threads among it), the process's peak memory over the race (and by each moment of its start: in the
// garage, once the curtain comes, once the race is set up, after its first second, and the race's frame by which it
// came to it, 0 for its start), the most its art pages held at once, where its memory lies half a minute in, and the
// rasters its art took.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "benchmarks/desktop/whole_game.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/types/mini_event_type.h"

namespace desktop {
namespace {

// Where the race's memory lies is looked at half a minute into it, with every car and the landscape on its pages.
constexpr long kMemoryLookFrame = 60L * 30;
// The landscape's layers come in within the race's first second (about its fifteenth frame).
constexpr long kLandscapeInFrame = 60;
// The peak is read this often, in frames, to find when it was reached: each read opens a file.
constexpr long kPeakLookFrames = 10;

bool RaceUnderWay() { return GameStateIs(game::GameState::Start) || GameStateIs(game::GameState::Game); }

// The CPU time of every thread of the process so far, in milliseconds.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void FourCarRaceInAWindow(benchmark::State& state) {
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder, engine::RendererKind::OpenGl), HostMode::Window);
    if (!OpensInTheGarage(host)) return state.SkipWithError("the game did not open in the garage");
    std::vector<double> milliseconds;
    int shown = 0, mostDrawCalls = 0;
    double seconds = 0, cpu = 0, drawCalls = 0;
    // A race whose shared pages have no room for an effect that comes late starts another page for it, which then
    // sets the race's peak: the most the pages held tells such a race from the others.
    std::size_t mostPageBytes = 0;
    double peak = 0;
    long peakFrame = 0;
    for (auto _ : state) {
        // The most the process has held by each moment of the start tells which of them sets the race's peak.
        state.counters["peak_mb_in_the_garage"] = PeakMegabytes();
        game::Services::sharedInstance().gameService()->StartGame(
            game::Data::Load<game::RaceData>(game::RaceDataStorage::OnlineRacePath), game::MiniEventType::None);
        host.StepFrame();
        state.counters["peak_mb_once_the_curtain_comes"] = PeakMegabytes();
        for (int frame = 1; frame < 600 && !RaceUnderWay(); ++frame) host.StepFrame();
        state.counters["peak_mb_once_the_race_is_set_up"] = PeakMegabytes();
        const int shownBefore = host.presents();
        const auto raceStart = std::chrono::steady_clock::now();
        const double cpuBefore = ProcessCpuMilliseconds();
        for (long frame = 0; RaceUnderWay() && frame < 60L * 300; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            host.RedrawNextFrame();
            host.StepFrame();
            const int calls = host.graphics().drawer().stats().drawCalls;
            drawCalls += calls;
            mostDrawCalls = std::max(mostDrawCalls, calls);
            if (frame == kLandscapeInFrame) state.counters["peak_mb_in_the_first_second"] = PeakMegabytes();
            if (frame == kMemoryLookFrame) ReportMemory(state, host);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Read outside the time of the frame.
            mostPageBytes = std::max(mostPageBytes, host.graphics().rasters().memoryBytes());
            if (frame % kPeakLookFrames == 0) {
                const double now = PeakMegabytes();
                if (now > peak) {
                    peak = now;
                    peakFrame = frame;
                }
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - raceStart).count();
        cpu += ProcessCpuMilliseconds() - cpuBefore;
        shown += host.presents() - shownBefore;
        if (!GameStateIs(game::GameState::Result)) state.SkipWithError("the race did not reach its result");
    }
    // Over the whole race: half a minute in, when its memory is looked at, the finish's art and the wrecks have not
    // come yet.
    state.counters["peak_mb"] = PeakMegabytes();
    state.counters["peak_race_frame"] = double(peakFrame);
    state.counters["raster_pages_mb_most"] = double(mostPageBytes) / 1e6;
    ReportFrames(state, milliseconds);
    state.counters["draw_calls_mean"] = milliseconds.empty() ? 0 : drawCalls / double(milliseconds.size());
    state.counters["draw_calls_max"] = mostDrawCalls;
    state.counters["frames_shown_per_s"] = seconds > 0 ? shown / seconds : 0;
    state.counters["cpu_ms_per_shown_frame"] = shown > 0 ? cpu / shown : 0;
    ReportRasters(state, host);
}
// One race: the figures are of its frames.
BENCHMARK(FourCarRaceInAWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace desktop
