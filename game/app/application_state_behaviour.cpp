/*
 * Turns the engine's focus, pause and quit callbacks into game state, play statistics and
 * analytics. Each callback starts from GameController::RunningGame() and copes with there being no
 * game yet. A focus change that comes too early is kept in onFocus_ and applied on the
 * initialisation signal, while a pause that early is dropped. The pause timestamp lives in the
 * prefs from a pause until quitting deletes it here.
 */
#include "game/app/application_state_behaviour.h"

#include <fmt/format.h>

#include <map>

#include "engine/types/type_builder.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/stats_service.h"
#include "game/core/game_controller.h"
#include "game/core/lifecycle/adjust_paused_app_time_system.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/types/leave_type.h"
#include "modules/framework/json/json.h"

namespace game {

void ApplicationStateBehaviour::Describe(engine::TypeBuilder<ApplicationStateBehaviour>& type) {
    type.Name("ApplicationStateBehaviour");
}

void ApplicationStateBehaviour::OnFocusChanged(bool hasFocus) {
    onFocus_ = hasFocus;
    if (const ViewServices* game = GameController::RunningGame(); game && game->services.statsService()) {
        ApplyFocus();
    } else {
        // The handler reads onFocus_ when it runs, not when it is connected: focus gained and then
        // lost before the services exist is applied as lost.
        servicesMade_ = Services::OnInitializationComplete().Connect([this] { ApplyFocus(); });
    }
}

void ApplicationStateBehaviour::ApplyFocus() {
    const ViewServices* game = GameController::RunningGame();
    if (!game) return;
    Services& services = game->services;
    // The stats must exist by now: the direct call has checked for them, and the deferred one
    // counts on their being made before the signal.
    StatsService& stats = *services.statsService();
    stats.OnApplicationFocus(onFocus_);
    if (onFocus_) {
        stats.CheckUserCheating();
    } else if (AnalyticsService* analytics = services.analyticsService()) {
        analytics->CreateFirebaseUserProperty("total_minutes_in_game", fmt::format("{}", stats.TotalGameMinutes()));
    }
    game->contexts.game->isGameFocus(onFocus_);
}

// The services exist from the entry object's start; a pause before it has nothing to note.
void ApplicationStateBehaviour::OnPauseChanged(bool paused) {
    const ViewServices* running = GameController::RunningGame();
    if (!running || !running->services.prefsService()) return;
    Services& services = running->services;
    GameContext& game = *running->contexts.game;
    game.isGamePause(paused);
    // Coming back leaves the stored time alone, so it can still be read after the return.
    if (paused)
        services.prefsService()->SetLong(AdjustPausedAppTimeSystem::kAppPauseTimestamp,
                                         services.timeService()->Timestamp());
    AnalyticsService* analytics = services.analyticsService();
    GameEntity* race = game.activeRaceEntity();
    // A race without a name is still reported; without a race or analytics there is no event.
    if (paused && race && analytics) {
        const std::map<std::string, std::string> details{{"race_id", race->hasName() ? race->name().value : ""}};
        AnalyticsParameters parameters;
        parameters["leave_type"] = std::string(ToString(LeaveType::PauseApp));
        parameters["race_details"] = modules::general::compact_json::JsonConvert::SerializeObject(details);
        analytics->CreateFirebaseEvent("match_leave", parameters);
    }
}

void ApplicationStateBehaviour::OnQuitting() {
    servicesMade_ = {};
    const ViewServices* game = GameController::RunningGame();
    if (PrefsService* prefs = game ? game->services.prefsService() : nullptr)
        prefs->DeleteKey(AdjustPausedAppTimeSystem::kAppPauseTimestamp);
}

}  // namespace game
