/*
 * Ends the race for cars that are destroyed, left as the last one or decided by a duel, and sets
 * the player's damage resistance in a boss race. The systems meet through entities rather than
 * calls: a duel car gets a counter entity, the leader's counter grows with the world's travel, and
 * the duel check, which watches that distance, writes the finish records. Cars that get a record
 * as survivors or duellists are flagged finished as well, while destroyed cars get a record only.
 */
#include "game/race/flow/car_finish_systems.h"

#include <vector>

#include "engine/ecs/group.h"
#include "game/core/time/time_service.h"
#include "game/data/races/race_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/flow/finish_records.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;

// None stands both for no active race and for a race without a mode, so a match with a particular
// mode also proves that the race entity exists.
GameMode ModeOf(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    return race && race->hasGameMode() ? race->gameMode().value : GameMode::None;
}

// Marks the record of a car that a hit of this step destroyed with that hit, the hardest of the step's hits on it:
// its card and the car that dealt it.
void RecordWreckingHit(GameEntity& record, const CarEntity& car, engine::ecs::Group<CarEntity>& hits,
                       std::vector<engine::ecs::Ref<CarEntity>>& buffer) {
    const CarEntity* hardest = nullptr;
    for (const auto& hit : hits.GetEntities(buffer)) {
        if (hit->target().value.get() != &car) continue;
        // The strict comparison keeps the first hit found on a tie: amounts of 40, 55 and 55 leave
        // the first 55.
        if (!hardest || hit->damageInstance().amount > hardest->damageInstance().amount) hardest = hit.get();
    }
    if (hardest == nullptr) return;
    const CarEntity* attacker = hardest->hasHandler() ? hardest->handler().value.get() : nullptr;
    // This flag tells the empty names apart: it is set for a car that wrecked itself, and stays
    // false when the attacker is unknown or nameless.
    const bool own = attacker == &car;
    record.AddWreckedBy(hardest->card().type, attacker && !own && attacker->hasName() ? attacker->name().value : "",
                        own);
}

}  // namespace

CreateFinishDataOnCarDestroySystem::CreateFinishDataOnCarDestroySystem(Contexts& contexts,
                                                                       CarsMotionService& carsMotionService)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
      gameContext_(*contexts.game),
      alive_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Position(),
                                                       CarMatcher::RelativePosition(), CarMatcher::CarHealth()})
                                        .NoneOf({CarMatcher::Finished(), CarMatcher::Destroyed()}))),
      finished_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Finished()}))),
      joining_(CarContextExtension::GetJoiningCars(*contexts.car)),
      hits_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::DamageInstance(), CarMatcher::Target(), CarMatcher::Card()})
              .NoneOf({CarMatcher::Destroyed()}))),
      carsMotionService_(carsMotionService) {}

bool CreateFinishDataOnCarDestroySystem::Filter(CarEntity& car) {
    // Hits are entities of the car context too, so the collector can also bring destroyed entities
    // that are no cars.
    if (!car.hasCar() || !car.isDestroyed()) return false;
    return ModeOf(gameContext_) != GameMode::Pursuit || car.isPlayer();
}

void CreateFinishDataOnCarDestroySystem::Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) {
    int place = carsMotionService_.GetLoseFinishPlace();
    for (const auto& car : cars) {
        // The result tells which side the car was on, not that the whole side is gone: a destroyed
        // bot gets AllBotsDestroyed even while other bots race on.
        GameEntity& record =
            FinishRecords::Create(gameContext_, *car, place,
                                  car->isPlayer() ? RaceResultType::PlayerDestroyed : RaceResultType::AllBotsDestroyed,
                                  /*withHandler=*/false);
        RecordWreckingHit(record, *car, hits_, hitsBuffer_);
        // The worst free place is asked for once, before the loop, and counted down here: if it is
        // 4, two cars destroyed together get 4 and 3.
        --place;
    }
    // Cars flagged as destroyed or finished are not in alive_, so a count of one means a lone
    // survivor; at zero the last cars went together and nobody is left to place.
    if (ModeOf(gameContext_) == GameMode::Pursuit || joining_.count() > 0 || alive_.count() != 1) return;
    CarEntity& survivor = *alive_.GetSingleEntity();
    // The finished cars are counted before the survivor gets its own flag, so that it does not
    // count itself: after two finishers it takes place 3. The results are the reverse of those for
    // a destroyed car.
    FinishRecords::Create(gameContext_, survivor, static_cast<int>(finished_.count()) + 1,
                          survivor.isPlayer() ? RaceResultType::AllBotsDestroyed : RaceResultType::PlayerDestroyed,
                          /*withHandler=*/true);
    survivor.isFinished(true);
    if (survivor.hasCameraTarget()) survivor.RemoveCameraTarget();
}

DistanceCountersForCarsSystem::DistanceCountersForCarsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Car(), GroupEvent::Added}})),
      gameContext_(*contexts.game),
      counters_(contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Handler(), GameMatcher::Distance()}))) {}

bool DistanceCountersForCarsSystem::Filter(CarEntity& car) {
    return ModeOf(gameContext_) == GameMode::Duel && car.hasCar() && !car.isDestroyed();
}

void DistanceCountersForCarsSystem::Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) {
    for (const auto& car : cars) {
        bool counted = false;
        counters_.ForEach([&](const GameEntity& counter) { counted = counted || counter.handler().value == car; });
        // A car that comes through again keeps its counter and the distance gathered so far; a
        // second counter would split its lead in two.
        if (counted) continue;
        GameEntity& counter = gameContext_.CreateEntity();
        counter.AddHandler(car);
        counter.AddDistance(0);
    }
}

void DistanceCountersForCarsSystem::TearDown() {
    counters_.ForEach([](GameEntity& counter) { counter.isDestroyed(true); });
}

CounterOnFirstPlaceSystem::CounterOnFirstPlaceSystem(Contexts& contexts, ITimeService& timeService)
    : gameContext_(*contexts.game),
      motionContext_(*contexts.motion),
      counters_(contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Handler(), GameMatcher::Distance()}))),
      timeService_(timeService) {}

void CounterOnFirstPlaceSystem::Execute() {
    if (!gameContext_.hasGameState() || gameContext_.gameState().state != GameState::Game) return;
    const MotionEntity* world = motionContext_.carsMotionWorldEntity();
    if (world == nullptr || counters_.count() == 0) return;
    const float scale = world->hasTimeScale() ? world->timeScale().value : 1.0f;
    // A time scale of 0.5, a step of 0.02 and a speed of 50 add 0.5 to the leader's distance; a
    // frozen world, with a scale of 0, adds nothing.
    const float travel = scale * timeService_.DeltaTime() * world->carsMotionWorld().speed;
    for (const auto& counter : counters_.GetEntities(buffer_)) {
        const CarEntity& car = *counter->handler().value;
        if (car.hasPlace() && car.place().value == 1) counter->ReplaceDistance(counter->distance().value + travel);
    }
}

CheckFinishDuelSystem::CheckFinishDuelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::Distance(), GroupEvent::Added}})),
      gameContext_(*contexts.game),
      locationContext_(*contexts.location),
      racing_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Place()})
                                         .NoneOf({CarMatcher::Destroyed(), CarMatcher::Finished()}))),
      counters_(contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Handler(), GameMatcher::Distance()}))) {}

bool CheckFinishDuelSystem::Filter(GameEntity& counter) {
    return ModeOf(gameContext_) == GameMode::Duel && counter.hasHandler() && counter.hasDistance();
}

void CheckFinishDuelSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>> counters) {
    // Filter passes a counter only in a duel, which needs an active race, so the entity is there
    // to dereference.
    const GameEntity& race = *gameContext_.activeRaceEntity();
    const LocationEntity* location = locationContext_.locationEntity();
    if (!race.hasDuelData() || location == nullptr || !location->hasCalculatedDistanceRace()) return;
    const float distance = location->calculatedDistanceRace().value;
    const float ratio = race.duelData().value->FirstPlaceDistanceWinRatio();
    const GameEntity* winner = nullptr;
    for (const auto& counter : counters) {
        // The share is reached at equality: with a ratio of 0.5 and a race distance of 1000, a
        // counter wins at 500. The test for a positive distance comes first to keep the division
        // from a zero, and the first counter in the list that qualifies ends the search.
        if (distance > 0 && counter->distance().value / distance >= ratio) {
            winner = counter.get();
            break;
        }
    }
    if (winner == nullptr) return;
    const CarEntity* winningCar = winner->handler().value.get();
    std::vector<Ref<CarEntity>> cars;
    // Flagging a car as finished takes it out of racing_, so the loop walks a separate list
    // instead of the group it is changing. Cars already destroyed or finished are not in it and
    // get no second record.
    for (const auto& car : racing_.GetEntities(cars)) {
        const bool won = car.get() == winningCar;
        car->isFinished(true);
        GameEntity& record =
            FinishRecords::Create(gameContext_, *car, won ? 1 : 2,
                                  won ? RaceResultType::FirstPlace : RaceResultType::SecondPlace, /*withHandler=*/true);
        // A rival with no name is not named: the result then says nothing of why, rather than half a sentence.
        if (!won && winningCar->hasName()) record.AddCounterFilledBy(winningCar->name().value);
    }
    counters_.ForEach([](GameEntity& counter) { counter.isDestroyed(true); });
}

// The player's car once it has its model, its player flag and its level.
const engine::ecs::Matcher& PlayerCarWithLevel() {
    // The collector is given this matcher's address, so it has to outlive the call; being static,
    // it is built on the first call and shared after that.
    static const engine::ecs::Matcher matcher =
        CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player(), CarMatcher::Level()});
    return matcher;
}

BossModePlayerDamageResistanceSystem::BossModePlayerDamageResistanceSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&PlayerCarWithLevel(), GroupEvent::Added}})),
      gameContext_(*contexts.game) {}

bool BossModePlayerDamageResistanceSystem::Filter(CarEntity& car) {
    const GameEntity* race = gameContext_.activeRaceEntity();
    // The order matters: the mode test is true only with an active race, so the race pointer is
    // not followed when it is null.
    return ModeOf(gameContext_) == GameMode::Boss && race->hasRaceData() && car.hasCar() && car.isPlayer() &&
           car.hasLevel() && !car.isDestroyed();
}

void BossModePlayerDamageResistanceSystem::Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) {
    const RaceBossData& boss = gameContext_.activeRaceEntity()->raceData().value->raceBossData;
    CarEntity& car = *cars.front();
    car.ReplaceCarDamageResistance(boss.GetPlayerDamageResistance(car.level().value));
}

}  // namespace game
