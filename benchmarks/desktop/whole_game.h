#pragma once

#include <filesystem>

#include "desktop/host.h"
#include "engine/render/renderer.h"
#include "game/types/game_state.h"

namespace desktop {

// A data folder of its own for one measured game, removed afterwards.
struct DataFolder {
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::filesystem::path path;
};

// The game with the shipped content in `folder`, its randomness seeded alike in every run.
LaunchOptions GameIn(const DataFolder& folder, engine::RendererKind renderer = engine::RendererKind::Software);

// Makes the folder a player's past the weekly offer and the first tutorials, whose game opens in the garage.
void MakeReturningPlayer(const DataFolder& folder);

bool GameStateIs(game::GameState state);

}  // namespace desktop
