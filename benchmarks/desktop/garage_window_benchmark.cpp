// The garage of a returning player drawn in a real window, every frame and as fast as the renderer goes: the CPU that
// one drawn frame costs and how many frames a second are shown. The game itself draws a still garage once; this is
// what each frame costs while something on it moves.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "desktop/host.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/game_state.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace desktop {
namespace {

// A data folder of its own, removed afterwards.
struct DataFolder {
    DataFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "brakkon-bench-XXXXXX").string();
        path = mkdtemp(name.data()) ? name : throw std::runtime_error("no temporary folder");
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

LaunchOptions GameIn(const DataFolder& folder, engine::RendererKind renderer) {
    LaunchOptions options;
    options.dataFolder = folder.path;
    options.contentFolder = BRAKKON_CONTENT;
    options.seed = 1;
    options.renderer = renderer;
    return options;
}

// A player past the weekly offer and the first tutorials, whose game opens in the garage.
void MakeReturningPlayer(const DataFolder& folder) {
    Host host(GameIn(folder, engine::RendererKind::Software), HostMode::Driven);
    host.StepFrame();
    modules::general::CustomPlayerPrefs::SetInt("subscription_buy_popup_closed", 1);
    modules::general::CustomPlayerPrefs::SetInt("is_complete_main_chain_tutorial", 1);
}

bool InTheGarage() {
    game::GameContext& game = *game::Contexts::sharedInstance().game;
    return game.hasGameState() && game.gameState().state == game::GameState::HangarMain;
}

void GarageFrameInAWindow(benchmark::State& state) {
    const auto renderer = state.range(0) == 0 ? engine::RendererKind::OpenGl : engine::RendererKind::Software;
    state.SetLabel(renderer == engine::RendererKind::OpenGl ? "opengl" : "software");
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder, renderer), HostMode::Window);
    // Its art is rasterised on workers in real time: two seconds of frames leave them time to finish it.
    for (int frame = 0; frame < 600 && !InTheGarage(); ++frame) host.StepFrame();
    for (int frame = 0; frame < 120; ++frame) {
        host.StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (!InTheGarage()) state.SkipWithError("the game did not open in the garage");
    const int shownBefore = host.presents();
    for (auto _ : state) {
        host.RedrawNextFrame();
        host.StepFrame();
    }
    state.counters["presents_per_s"] =
        benchmark::Counter(double(host.presents() - shownBefore), benchmark::Counter::kIsRate);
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
