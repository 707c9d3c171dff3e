#include "game/core/lifecycle/pause_game_time_systems.h"

#include "game/core/lifecycle/adjust_paused_app_time_system.h"
#include "game/core/services.h"

namespace game {

PauseGameTimeSystems::PauseGameTimeSystems(Contexts& contexts, Services& services) : Feature("PauseGameTimeSystems") {
    Add<AdjustPausedAppTimeSystem>(contexts, *services.timeService(), *services.prefsService());
}

}  // namespace game
