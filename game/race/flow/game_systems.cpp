#include "game/race/flow/game_systems.h"

#include <stdexcept>
#include <string>

#include "game/core/services.h"
#include "game/model/car.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/race/flow/game_stop_systems.h"
#include "game/race/flow/killstreak_systems.h"
#include "game/race/flow/race_clock_systems.h"
#include "game/race/flow/result_systems.h"

namespace game {

namespace {

template <class T>
T& Required(T* service, const char* name) {
    if (!service) throw std::logic_error(std::string("GameSystems needs the ") + name);
    return *service;
}

}  // namespace

// The counters of races, wins and destroyed cars, the tutorial's speed-boost step and the result's offers take their
// places between these as their subsystems arrive.
GameSystems::GameSystems(Contexts& contexts, Services& services) : Feature("GameSystems") {
    if (!services.timeService() || !services.soundService() || !services.vibrationService()) {
        throw std::logic_error("GameSystems needs the time, sound and vibration services");
    }
    ITimeService& time = *services.timeService();
    Add<StartToPlayStateSystem>(contexts);
    Add<TimeToStartGameSystem>(contexts, time, *services.vibrationService(), *services.soundService());
    Add<StartGameSystem>(contexts, *services.soundService());
    Add<SessionUpdateSystem>(contexts, time);
    Add<UpdateRaceHistorySystem>(contexts, Required(services.statsService(), "stats service"));
    Add<ActiveRaceFinishSetSystem>(contexts, Required(services.mapService(), "map service"));
    Add<ResultStateOnFinishSystem>(contexts, *services.soundService(),
                                   Required(services.prefsService(), "prefs service"),
                                   Required(services.tutorialService(), "tutorial service"));
    Add<DestroyFinishDataSystem>(contexts);
    Add<KillstreakSystem>(contexts);
    Add<KillstreakTimeSystem>(contexts, time);
    Add<DestroyResultChestSystem>(contexts);
    Add<ActiveGameModeTimeScaleCurveSystem>(contexts, time);
    Add<ActiveGameModeTimeScaleSetSystem>(contexts, time);
    Add<TearDownActiveRaceSystem>(contexts);
    Add<GameStopOnInternetMissingSystem>(contexts, services);
    Add<GameStopOnApplicationPauseSystem>(contexts, services);
    Add<ConnectionLostFinishGameSystem>(contexts, services);
}

}  // namespace game
