// What the frame drawer's own work costs, without the renderer's: a frame of the garage of a returning player, and one
// of a four-car online race half a minute in, drawn once, then drawn again onto the picture that holds it. Every
// frame again places each thing on the screen, looks up its rasters, plans what solid pictures hide, orders the
// batches and tells what changed, and finds that nothing did, so the renderer draws nothing.
#include <benchmark/benchmark.h>

#include <optional>

#include "benchmarks/desktop/whole_game.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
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

void StillFrame(benchmark::State& state, Host& host) {
    engine::Graphics& graphics = host.graphics();
    graphics.BuildDrawList();
    const engine::CameraView* view = graphics.mainCamera();
    const std::optional<engine::Camera> camera = view ? std::optional(view->camera()) : std::nullopt;
    const engine::Camera* seen = camera ? &*camera : nullptr;
    graphics.drawer().DrawChanges(graphics.drawList(), seen);
    for (auto _ : state) graphics.drawer().DrawChanges(graphics.drawList(), seen);
    const engine::FrameDrawer::Stats& stats = graphics.drawer().stats();
    state.counters["items"] = stats.items;
    state.counters["draw_calls"] = stats.drawCalls;
    if (stats.redrawnPixels > 0) state.SkipWithError("the frame drawn again changed");
}

void GarageFramePlanned(benchmark::State& state) {
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder), HostMode::Driven);
    if (!OpensInTheGarage(host)) return state.SkipWithError("the game did not open in the garage");
    StillFrame(state, host);
}
BENCHMARK(GarageFramePlanned)->Unit(benchmark::kMicrosecond);

void RaceFramePlanned(benchmark::State& state) {
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder), HostMode::Driven);
    if (!OpensInTheGarage(host)) return state.SkipWithError("the game did not open in the garage");
    game::Services::sharedInstance().gameService()->StartGame(
        game::Data::Load<game::RaceData>(game::RaceDataStorage::OnlineRacePath), game::MiniEventType::None);
    for (int frame = 0; frame < 60 * 30; ++frame) host.StepFrame();
    if (!GameStateIs(game::GameState::Game)) return state.SkipWithError("the race was not under way");
    StillFrame(state, host);
}
BENCHMARK(RaceFramePlanned)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace desktop
