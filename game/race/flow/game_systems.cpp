#include "game/race/flow/game_systems.h"

#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/race/flow/game_stop_systems.h"

namespace game {

GameSystems::GameSystems(Contexts& contexts, Services& services) : Feature("GameSystems") {
    Add<GameStopOnInternetMissingSystem>(contexts, services);
    Add<GameStopOnApplicationPauseSystem>(contexts, services);
    Add<ConnectionLostFinishGameSystem>(contexts, services);
}

}  // namespace game
