#include "benchmarks/desktop/whole_game.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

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

}  // namespace desktop
