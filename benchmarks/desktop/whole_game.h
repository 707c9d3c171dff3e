#pragma once

#include <filesystem>
#include <vector>

#include "desktop/host.h"
#include "engine/render/renderer.h"
#include "game/types/game_state.h"

namespace benchmark {
class State;
}

namespace desktop {

// A data folder of its own for one measured game, removed afterwards.
struct DataFolder {
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::filesystem::path path;
};

// The game with the shipped content in `folder`, its randomness seeded alike in every run, in a window of 1280 × 720
// or the size that BRAKKON_BENCH_WINDOW names.
LaunchOptions GameIn(const DataFolder& folder, engine::RendererKind renderer = engine::RendererKind::Software);

// Makes the folder a player's past the weekly offer and the first tutorials, whose game opens in the garage.
void MakeReturningPlayer(const DataFolder& folder);

bool GameStateIs(game::GameState state);

// Runs the game until it shows the garage, for ten seconds at most; whether it got there.
bool OpensInTheGarage(Host& host);

// The figures of the frames measured: how many, their mean, 99th percentile and longest, in milliseconds.
void ReportFrames(benchmark::State& state, const std::vector<double>& milliseconds);

// The game's art so far: how many rasters it has made (a memory cap that is too low shows as art made again).
void ReportRasters(benchmark::State& state, Host& host);

// The most memory the process has held so far (its resident high-water mark), in megabytes (10^6 bytes).
double PeakMegabytes();

// Where the process's memory lies now, by what holds it, in megabytes (10^6 bytes): the most it has held and what is
// resident; of that, what is mapped from files (the program and its libraries, the renderer's among them), the shared
// memory that the window's pictures go to the display in, and the heap, which on a software OpenGL holds the textures
// too: the atlas pages, the glyph pages and the blur's targets, each counted; the rest (thread stacks, the renderer's
// compiled code, the window's buffers) is what remains. Each atlas page is listed on standard output with the art
// folders whose rasters lie on it.
void ReportMemory(benchmark::State& state, Host& host);

}  // namespace desktop
