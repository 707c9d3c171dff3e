/*
 * Assembles a feature from one system, the one that corrects timers after a pause. The time and
 * prefs services are dereferenced here, so both must exist before it is built; the adjuster passes
 * into the system's ownership.
 */
#include "game/core/lifecycle/pause_game_time_systems.h"

#include "game/core/lifecycle/adjust_paused_app_time_system.h"
#include "game/core/services.h"
#include "game/core/time/time_remaining_entities_adjuster.h"

namespace game {

PauseGameTimeSystems::PauseGameTimeSystems(Contexts& contexts, Services& services,
                                           std::unique_ptr<TimeRemainingEntitiesAdjuster> timersAdjuster)
    : Feature("PauseGameTimeSystems") {
    Add<AdjustPausedAppTimeSystem>(contexts, *services.timeService(), *services.prefsService(),
                                   std::move(timersAdjuster));
}

}  // namespace game
