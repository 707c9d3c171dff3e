/*
 * Assembles the rules of a race into one feature and hands each system the contexts and services
 * it works with. The systems pass work on through components rather than by calling each other: an
 * armed countdown is counted down, and its removal starts the session. Later the player's recorded
 * place sets off the history, the stored finish and the result. They are added in the order of
 * that chain, with what writes a component ahead of what reacts to it, so a new system belongs
 * after its source.
 */
#include "game/race/flow/game_systems.h"

#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/economy/offers/offer_systems.h"
#include "game/model/car.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/progression/missions/missions_systems.h"
#include "game/progression/stats/stats_systems.h"
#include "game/race/cars/car_health_systems.h"
#include "game/race/flow/game_stop_systems.h"
#include "game/race/flow/killstreak_systems.h"
#include "game/race/flow/race_clock_systems.h"
#include "game/race/flow/required_service.h"
#include "game/race/flow/result_systems.h"
#include "game/tutorial/after_speed_boost_tutorial_systems.h"

namespace game {

GameSystems::GameSystems(Contexts& contexts, Services& services) : Feature("GameSystems") {
    // Several systems below share these two references. A null service throws a logic_error out of
    // the constructor, so a race never starts with part of its rules.
    ITimeService& time = RequiredService(services.timeService(), "GameSystems", "time service");
    SoundService& sound = RequiredService(services.soundService(), "GameSystems", "sound service");
    Add<StartToPlayStateSystem>(contexts);
    Add<TimeToStartGameSystem>(contexts, time,
                               RequiredService(services.announcerService(), "GameSystems", "announcer service"),
                               RequiredService(services.vibrationService(), "GameSystems", "vibration service"), sound);
    Add<StartGameSystem>(contexts, sound);
    Add(CreateAfterSpeedBoostTutorialCreateSystem(contexts, services));
    Add(CreateAfterSpeedBoostTutorialHoldSystem(contexts, services));
    Add(CreateAfterSpeedBoostTutorialRemoveSystem(contexts, services));
    Add<SessionUpdateSystem>(contexts, time);
    Add(CreateIncreaseRaceCountSystem(contexts, services));
    Add(CreateIncreaseFirstPlaceRaceCountSystem(contexts, services));
    Add(CreateIncreaseWinCountSystem(contexts, services));
    Add<UpdateRaceHistorySystem>(contexts, RequiredService(services.statsService(), "GameSystems", "stats service"));
    Add<ActiveRaceFinishSetSystem>(contexts, RequiredService(services.mapService(), "GameSystems", "map service"));
    // Added after the history and the stored finish, which react to the same record, because this
    // one switches the game to its result state.
    Add<ResultStateOnFinishSystem>(contexts, sound,
                                   RequiredService(services.prefsService(), "GameSystems", "prefs service"),
                                   RequiredService(services.tutorialService(), "GameSystems", "tutorial service"));
    Add<DestroyFinishDataSystem>(contexts);
    Add<KillstreakSystem>(contexts);
    Add<KillstreakTimeSystem>(contexts, time);
    Add(CreateIncreaseCopsDestroyedSystem(contexts));
    Add(CreateIncreaseBotsDestroyedSystem(contexts));
    Add(CreateIncreaseEnemiesDestroyedSystem(contexts));
    Add(CreateIncreaseEnemiesWithClassDestroySystem(contexts));
    Add<DestroyResultChestSystem>(contexts);
    Add(CreateStartOffersValidationOnResultSystem(contexts, services));
    // The curve system writes the race's time scale and the next one passes it to the time
    // service, so the pair keeps this order.
    Add<ActiveGameModeTimeScaleCurveSystem>(contexts, time);
    Add<ActiveGameModeTimeScaleSetSystem>(contexts, time);
    Add<TearDownActiveRaceSystem>(contexts,
                                  RequiredService(services.tutorialService(), "GameSystems", "tutorial service"));
    Add<GameStopOnInternetMissingSystem>(contexts, services);
    Add<GameStopOnApplicationPauseSystem>(contexts, services);
    Add<ConnectionLostFinishGameSystem>(contexts, services);
    Add<CreateMiniEventHealthSystem>(contexts);
}

}  // namespace game
