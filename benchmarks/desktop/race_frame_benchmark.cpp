// A four-car online race of a returning player, from its start to the player's result, frame by frame on the virtual
// clock as the driver runs it, but without the driver's record of each step: what one frame of the whole game costs
// with nothing drawn, and with its draw list built as drawing would build it. Every half second the frame is also
// drawn (into memory, untimed) to count its draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "benchmarks/desktop/whole_game.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/graphics.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/types/mini_event_type.h"

namespace desktop {
namespace {

constexpr int kFramesBetweenDraws = 30;

bool RaceUnderWay() { return GameStateIs(game::GameState::Start) || GameStateIs(game::GameState::Game); }

void FourCarRaceFrame(benchmark::State& state) {
    const bool buildDrawList = state.range(0) == 1;
    state.SetLabel(buildDrawList ? "with its draw list" : "nothing drawn");
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder), HostMode::Driven);
    if (!OpensInTheGarage(host)) return state.SkipWithError("the game did not open in the garage");
    std::vector<double> milliseconds;
    int mostDrawCalls = 0;
    for (auto _ : state) {
        game::Services::sharedInstance().gameService()->StartGame(
            game::Data::Load<game::RaceData>(game::RaceDataStorage::OnlineRacePath), game::MiniEventType::None);
        for (int frame = 0; frame < 600 && !RaceUnderWay(); ++frame) host.StepFrame();
        for (long frame = 0; RaceUnderWay() && frame < 60L * 300; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            host.StepFrame();
            if (buildDrawList) host.graphics().BuildDrawList();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (buildDrawList && frame % kFramesBetweenDraws == 0) {
                host.graphics().DrawFrame();
                mostDrawCalls = std::max(mostDrawCalls, host.graphics().drawer().stats().drawCalls);
            }
        }
        if (!GameStateIs(game::GameState::Result)) state.SkipWithError("the race did not reach its result");
    }
    ReportFrames(state, milliseconds);
    if (buildDrawList) state.counters["draw_calls_max"] = mostDrawCalls;
}
// One race each: the figures are of its frames, not of the iteration.
BENCHMARK(FourCarRaceFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace desktop
