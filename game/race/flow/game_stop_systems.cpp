/*
 * Stops a race presented as online when the internet is lost or the game comes back from a pause,
 * and ends it for the player once the connection popup is gone. Two systems freeze time and show
 * the popup; a third watches the UI for that popup's destruction and writes the player's finish
 * record. The popup entity is the only link between the two halves, so the frozen race goes on to
 * its end only through its removal.
 */
#include "game/race/flow/game_stop_systems.h"

#include "engine/ecs/group.h"
#include "game/core/game/game_service.h"
#include "game/core/internet/game_time_scaler.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/data/garage/car_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/scenario.h"
#include "game/model/ui.h"
#include "game/race/flow/finish_records.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/race_result_type.h"
#include "game/types/slot.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;

// Whether a race is under way that the game presents as online.
bool IsOnlineRace(Contexts& contexts) {
    const GameEntity* race = contexts.game->activeRaceEntity();
    return race != nullptr && race->hasGameMode() && GameService::IsSimulatedMultiplayerMode(race->gameMode().value);
}

bool IsResult(Contexts& contexts) {
    return contexts.game->hasGameState() && contexts.game->gameState().state == GameState::Result;
}

// Freezes the race and shows "Connection lost" unless it is up already. The race stands for its lost connection from
// then on, whatever stand a tutorial's script held it at: the script lets go of it, so that neither a time-scale curve
// that the script runs on nor giving the script up moves the race again.
void StopGame(Contexts& contexts, GameTimeScaler& scaler, InternetService& internet) {
    scaler.Execute(0.0f);
    if (contexts.scenario->hasTimeScaleHeld()) contexts.scenario->RemoveTimeScaleHeld();
    // A pause and a lost connection can both stop the same race, and this check keeps the second
    // stop from stacking another popup on the first.
    if (ContextsExtensions::GetEntitiesWithPopup(*contexts.ui, PopupType::ConnectionLost).empty()) {
        internet.ShowConnectionLostPopup();
    }
}

}  // namespace

GameStopOnInternetMissingSystem::GameStopOnInternetMissingSystem(Contexts& contexts, Services& services)
    : GameStopOnInternetMissingSystem(contexts, *services.internetService()) {}

GameStopOnInternetMissingSystem::GameStopOnInternetMissingSystem(Contexts& contexts, InternetService& internetService)
    : ReactiveSystem(contexts.meta->CreateCollector({{&MetaMatcher::InternetAvailable(), GroupEvent::Removed}})),
      contexts_(contexts),
      internetService_(internetService),
      scaler_(std::make_unique<GameTimeScaler>(contexts)) {}

// Defined here, where GameTimeScaler is a complete type, because the unique_ptr that holds it
// needs the full type to delete it.
GameStopOnInternetMissingSystem::~GameStopOnInternetMissingSystem() = default;

void GameStopOnInternetMissingSystem::Initialize() {
    // Changes collected before the start are dropped and the present state is read instead: a
    // connection lost before the race leaves no later removal to react to, so without the check
    // below such a race would run on.
    ClearReactiveSystems();
    if (!contexts_.meta->isInternetAvailable() && IsOnlineRace(contexts_)) {
        scaler_->Execute(0.0f);
        internetService_.ShowConnectionLostPopup();
    }
}

bool GameStopOnInternetMissingSystem::Filter(MetaEntity&) {
    // The test reads the context rather than the collected entity, so a connection that is back by
    // the time the system runs stops nothing. A race already showing its result is left alone.
    return !contexts_.meta->isInternetAvailable() && IsOnlineRace(contexts_) && !IsResult(contexts_);
}

void GameStopOnInternetMissingSystem::Execute(std::span<const Ref<MetaEntity>>) {
    StopGame(contexts_, *scaler_, internetService_);
}

GameStopOnApplicationPauseSystem::GameStopOnApplicationPauseSystem(Contexts& contexts, Services& services)
    : GameStopOnApplicationPauseSystem(contexts, *services.internetService()) {}

GameStopOnApplicationPauseSystem::GameStopOnApplicationPauseSystem(Contexts& contexts, InternetService& internetService)
    : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::GamePause(), GroupEvent::Removed}})),
      contexts_(contexts),
      internetService_(internetService),
      scaler_(std::make_unique<GameTimeScaler>(contexts)) {}

GameStopOnApplicationPauseSystem::~GameStopOnApplicationPauseSystem() = default;

void GameStopOnApplicationPauseSystem::Initialize() { ClearReactiveSystems(); }

bool GameStopOnApplicationPauseSystem::Filter(GameEntity&) {
    // The trigger is the removal of the pause, so the stop comes on return to the game; if it has
    // been paused again by now, the stop waits for the next return.
    return !contexts_.game->isGamePause() && IsOnlineRace(contexts_) && !IsResult(contexts_);
}

void GameStopOnApplicationPauseSystem::Execute(std::span<const Ref<GameEntity>>) {
    StopGame(contexts_, *scaler_, internetService_);
}

ConnectionLostFinishGameSystem::ConnectionLostFinishGameSystem(Contexts& contexts, Services& services)
    : ConnectionLostFinishGameSystem(contexts, *services.carsMotionService()) {}

ConnectionLostFinishGameSystem::ConnectionLostFinishGameSystem(Contexts& contexts, CarsMotionService& carsMotionService)
    : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::Destroyed(), GroupEvent::Added}})),
      gameContext_(*contexts.game),
      playerCars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Player()}))),
      carsMotionService_(carsMotionService) {}

bool ConnectionLostFinishGameSystem::Filter(UiEntity& entity) {
    // Other UI entities are destroyed as well, so only the connection popup may end the race.
    return entity.hasPopup() && entity.popup().type == PopupType::ConnectionLost && entity.isDestroyed();
}

void ConnectionLostFinishGameSystem::Execute(std::span<const Ref<UiEntity>>) {
    CarEntity* car = playerCars_.GetSingleEntity();
    if (!car) return;
    // The player takes the worst free place with the result of a destroyed car, but the car itself
    // still exists, so the record keeps it as handler.
    FinishRecords::Create(gameContext_, *car, carsMotionService_.GetLoseFinishPlace(), RaceResultType::PlayerDestroyed,
                          /*withHandler=*/true);
    car->isFinished(true);
}

}  // namespace game
