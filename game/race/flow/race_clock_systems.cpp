/*
 * Takes a race from the arrival of its cars to its teardown by way of components on the game
 * context. The car group reaching the race's count arms the countdown, the countdown's removal
 * starts the session, and the session ends when its own time runs out. Beside this, the curve
 * system writes the race entity's time scale and the set system passes it to the time service. The
 * teardown methods put back what an interrupted race would leave behind: a countdown, a session, a
 * slowed clock and the race entity itself.
 */
#include "game/race/flow/race_clock_systems.h"

#include <cmath>
#include <optional>

#include "engine/ecs/group.h"
#include "engine/tween/animation_curve.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/race/flow/announcer_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/platform/vibration_type.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using Countdown = AudioKeys::Ui::Screens::Game;

bool IsPursuit(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    return race != nullptr && race->hasGameMode() && race->gameMode().value == GameMode::Pursuit;
}

}  // namespace

StartToPlayStateSystem::StartToPlayStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Car(), GroupEvent::Added}})),
      loadedCars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car()}))),
      gameContext_(*contexts.game) {}

bool StartToPlayStateSystem::Filter(CarEntity& entity) { return !gameContext_.isSession() && entity.hasCar(); }

void StartToPlayStateSystem::Execute(std::span<const engine::ecs::Ref<CarEntity>>) {
    const GameEntity* race = gameContext_.activeRaceEntity();
    // A countdown that is already armed is left alone, so a further car cannot put it back to four
    // seconds.
    if (race == nullptr || !race->hasCarsCount() || gameContext_.hasTimeToStartGame()) return;
    // The group counts every car present, not just this batch, which is why the batch is ignored.
    // In a race of 4, the third arrival changes nothing and the fourth arms the countdown.
    if (static_cast<int>(loadedCars_.count()) >= race->carsCount().value) {
        gameContext_.SetTimeToStartGame(kCountdownSeconds);
    }
}

TimeToStartGameSystem::TimeToStartGameSystem(Contexts& contexts, ITimeService& timeService,
                                             AnnouncerService& announcerService, VibrationService& vibrationService,
                                             SoundService& soundService)
    : gameContext_(*contexts.game),
      timeService_(timeService),
      announcerService_(announcerService),
      vibrationService_(vibrationService),
      soundService_(soundService) {}

void TimeToStartGameSystem::Execute() {
    GameEntity* countdown = gameContext_.timeToStartGameEntity();
    // A finished countdown can still be in the context, marked destroyed. Without this check "go"
    // would be called again on the next step.
    if (countdown == nullptr || countdown->isDestroyed()) return;
    const std::optional<float> left =
        CountDown(countdown->timeToStartGame().value, timeService_.DeltaTime(), TimeScaleOf(*countdown));
    const float value = left.value_or(0.0f);
    countdown->ReplaceTimeToStartGame(value);
    // From 4.0 a first step to 3.98 gives 3, which is remembered without a sound. Then 2.98 gives
    // 2 and calls "Three", 1.98 calls "Two" and 0.98 calls "One". The last step gives 0 again,
    // equal to the remembered value, so "One" is not repeated. The call-outs rely on One, Two and
    // Three following each other in AnnouncerType.
    const int whole = static_cast<int>(std::floor(value));
    if (whole != tempTime_) {
        if (whole >= 0 && whole <= 2) {
            soundService_.PlaySound(Countdown::COUNTDOWN);
            // Two whole seconds left call "Three": the last second is the one before "Go".
            announcerService_.CreateAnnouncer(static_cast<AnnouncerType>(int(AnnouncerType::One) + whole), true, true);
        }
        tempTime_ = whole;
    }
    if (left) return;
    if (!IsPursuit(gameContext_)) {
        announcerService_.CreateAnnouncer(AnnouncerType::Go, true, true);
        vibrationService_.CreateVibrationEntity(modules::platform::VibrationType::ImpactMedium);
    }
    soundService_.PlaySound(Countdown::COUNTDOWN_GO);
    // The entity is marked here and not removed. StartGameSystem reacts once the countdown
    // component is actually gone.
    countdown->isDestroyed(true);
}

void TimeToStartGameSystem::TearDown() {
    if (gameContext_.hasTimeToStartGame()) gameContext_.RemoveTimeToStartGame();
}

StartGameSystem::StartGameSystem(Contexts& contexts, SoundService& soundService)
    : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::TimeToStartGame(), GroupEvent::Removed}})),
      locationContext_(*contexts.location),
      motionContext_(*contexts.motion),
      gameContext_(*contexts.game),
      timeScaledCars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::TimeScale()}))),
      soundService_(soundService) {}

// The entity that lost its countdown says nothing useful any more, so the context is asked
// instead: if a new countdown has been armed meanwhile, the race does not start yet.
bool StartGameSystem::Filter(GameEntity&) { return !gameContext_.hasTimeToStartGame(); }

void StartGameSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>>) {
    motionContext_.ReplaceCarsMotionWorld(Data::CarsMotion()->WorldSpeed);
    // The flag has to be set before the session entity is used below to take the remaining time. A
    // location without a drawn time leaves the session untimed, and SessionUpdateSystem then does
    // not end it.
    gameContext_.isSession(true);
    LocationEntity* location = locationContext_.locationEntity();
    if (location != nullptr && location->hasInitSessionTime()) {
        gameContext_.sessionEntity()->AddTimeRemaining(location->initSessionTime().value);
    }
    // A player who left during the countdown is shown the result already: the rivals start behind it.
    if (gameContext_.hasGameState() && gameContext_.gameState().state == GameState::Start) {
        gameContext_.ReplaceGameState(GameState::Game);
    }

    // The loop works on a copied list, because removing a car's time scale takes it out of the
    // very group that the list came from.
    std::vector<engine::ecs::Ref<CarEntity>> cars;
    for (const auto& car : timeScaledCars_.GetEntities(cars)) {
        car->RemoveTimeScale();
        car->isSpeedBoost(true);
        if (car->hasCarStartType()) car->RemoveCarStartType();
        // Rivals have their car sounds stopped here; the start and drive sounds below are for the
        // player's car.
        if (!car->isPlayer()) {
            soundService_.StopCarSounds(*car);
            continue;
        }
        // The race's length is counted from where the player stands at the start.
        if (location != nullptr && location->hasCalculatedDistanceRace() && car->hasPosition()) {
            // The finish distance is moved on by the player's x: a length of 1000 with the player
            // standing at 12 becomes 1012, so the full 1000 is still driven.
            location->ReplaceCalculatedDistanceRace(location->calculatedDistanceRace().value + car->position().value.x);
        }
        soundService_.PlaySound(AudioKeys::Car::START);
        soundService_.PlaySoundCar(AudioKeys::Car::DRIVE, *car, /*isStopHandlerPrevSounds=*/true, /*delay=*/0);
    }
}

// Tearing down during the countdown removes the same component that starts a race. What was
// collected is dropped, so that the removal does not start a session later.
void StartGameSystem::TearDown() { ClearReactiveSystems(); }

SessionUpdateSystem::SessionUpdateSystem(Contexts& contexts, ITimeService& timeService)
    : gameContext_(*contexts.game), timeService_(timeService) {}

void SessionUpdateSystem::Execute() {
    GameEntity* session = gameContext_.sessionEntity();
    if (session == nullptr || !session->hasTimeRemaining()) return;
    // An empty result means that the time has run out. The session's own time scale applies here,
    // unlike in the killstreak's timer.
    if (const auto left = CountDown(session->timeRemaining().value, timeService_.DeltaTime(), TimeScaleOf(*session))) {
        session->ReplaceTimeRemaining(*left);
    } else {
        gameContext_.isSession(false);
    }
}

void SessionUpdateSystem::TearDown() { gameContext_.isSession(false); }

ActiveGameModeTimeScaleCurveSystem::ActiveGameModeTimeScaleCurveSystem(Contexts& contexts, ITimeService& timeService)
    : timeScaledModes_(contexts.game->GetGroup(
          GameMatcher::AllOf({GameMatcher::ActiveRace(), GameMatcher::GameMode(), GameMatcher::Curve()}))),
      timeService_(timeService) {}

void ActiveGameModeTimeScaleCurveSystem::Execute() {
    GameEntity* race = timeScaledModes_.GetSingleEntity();
    if (race == nullptr) return;
    const engine::AnimationCurve* curve = race->curve().value;
    // This is the scale from before the curve's next value. A step of 0.02 at a scale of 0.5 moves
    // the curve on by 0.04 seconds; at a scale of 0 the curve stands still and nothing is divided
    // by zero.
    const float scale = TimeScaleOf(*race);
    // A step of game time is this long in real time at the scale that the curve has set.
    const float realDelta = scale > 0 ? timeService_.DeltaTime() / scale : 0.0f;
    // The first step has no curve time yet and starts at 0, so the curve's opening value is
    // applied before time is added.
    const float time = race->hasCurveTime() ? race->curveTime().value + realDelta : 0.0f;
    if (curve == nullptr || time > curve->length()) {
        // Without its curve the race leaves the group, so this branch runs once per curve. The
        // scale is then set to 1 explicitly, since the curve may end on another value.
        race->RemoveCurve();
        if (race->hasCurveTime()) race->RemoveCurveTime();
        race->ReplaceTimeScale(1.0f);
        return;
    }
    race->ReplaceCurveTime(time);
    race->ReplaceTimeScale(curve->Evaluate(time));
}

// A new game mode is collected as well as the scale, so a race that begins without any change of
// scale still hands its own to the time service. A removed scale is handed on too.
ActiveGameModeTimeScaleSetSystem::ActiveGameModeTimeScaleSetSystem(Contexts& contexts, ITimeService& timeService)
    : ReactiveSystem(contexts.game->CreateCollector(
          {{&GameMatcher::GameMode(), GroupEvent::Added}, {&GameMatcher::TimeScale(), GroupEvent::AddedOrRemoved}})),
      timeService_(timeService) {}

bool ActiveGameModeTimeScaleSetSystem::Filter(GameEntity& entity) {
    return entity.isActiveRace() && entity.hasGameMode();
}

void ActiveGameModeTimeScaleSetSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) {
    // The filter lets only the active race through, so the first entity speaks for the whole
    // batch.
    timeService_.SetTimeScale(TimeScaleOf(*entities.front()));
}

// A race left in the middle of slow motion would otherwise leave the time service slowed.
void ActiveGameModeTimeScaleSetSystem::TearDown() { timeService_.SetTimeScale(1.0f); }

TearDownActiveRaceSystem::TearDownActiveRaceSystem(Contexts& contexts, TutorialService& tutorialService)
    : gameContext_(*contexts.game), tutorialService_(tutorialService) {}

void TearDownActiveRaceSystem::TearDown() {
    gameContext_.isActiveRace(false);
    tutorialService_.StopRaceTutorial();
    // The views' pools keep the race's cars, wrecks and effects for the next race; what stood in them untaken through
    // the whole of this one (and the garage before it) goes, so that a day of races holds what one race needs.
    if (auto* pools = modules::general::obsolete::PoolManager::InstanceIfExist()) pools->LetGoOfUntakenCopies();
}

}  // namespace game
