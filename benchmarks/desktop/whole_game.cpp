#include "benchmarks/desktop/whole_game.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace desktop {

DataFolder::DataFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "brakkon-bench-XXXXXX").string();
    path = mkdtemp(name.data()) ? name : throw std::runtime_error("no temporary folder");
}

DataFolder::~DataFolder() { std::filesystem::remove_all(path); }

LaunchOptions GameIn(const DataFolder& folder, engine::RendererKind renderer) {
    LaunchOptions options;
    options.dataFolder = folder.path;
    options.contentFolder = BRAKKON_CONTENT;
    options.seed = 1;
    options.renderer = renderer;
    return options;
}

void MakeReturningPlayer(const DataFolder& folder) {
    Host host(GameIn(folder), HostMode::Driven);
    host.StepFrame();
    modules::general::CustomPlayerPrefs::SetInt("subscription_buy_popup_closed", 1);
    modules::general::CustomPlayerPrefs::SetInt("is_complete_main_chain_tutorial", 1);
}

bool GameStateIs(game::GameState state) {
    game::GameContext& game = *game::Contexts::sharedInstance().game;
    return game.hasGameState() && game.gameState().state == state;
}

bool OpensInTheGarage(Host& host) {
    for (int frame = 0; frame < 600 && !GameStateIs(game::GameState::HangarMain); ++frame) host.StepFrame();
    return GameStateIs(game::GameState::HangarMain);
}

void ReportFrames(benchmark::State& state, const std::vector<double>& milliseconds) {
    if (milliseconds.empty()) return;
    std::vector<double> sorted = milliseconds;
    std::ranges::sort(sorted);
    double sum = 0;
    for (double ms : milliseconds) sum += ms;
    state.counters["frames"] = double(milliseconds.size());
    state.counters["frame_ms_mean"] = sum / double(milliseconds.size());
    state.counters["frame_ms_p99"] = sorted[std::size_t(std::ceil(0.99 * double(sorted.size()))) - 1];
    state.counters["frame_ms_max"] = sorted.back();
}

void ReportRasters(benchmark::State& state, Host& host) {
    const engine::RasterCache& rasters = host.graphics().rasters();
    state.counters["rasters_made"] = double(rasters.rastersMade());
    state.counters["raster_pages_mb"] = double(rasters.memoryBytes()) / 1e6;
}

}  // namespace desktop
