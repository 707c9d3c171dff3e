/*
 * Moves each car's energy through one component, CarEnergy: production raises it step by step, and
 * a card's cost, left on the car as EnergyConsumption, lowers it. The cost stays on the car until
 * cleanup, so that other systems of the same step can read it. A mini event does not touch the
 * amount but multiplies the boost that production reads, once, when the start countdown is
 * removed.
 */
#include "game/race/cars/car_energy_systems.h"

#include <algorithm>

#include "engine/ecs/group.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/garage/car_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/progression/missions/missions_systems.h"
#include "game/progression/trophies/trophy_systems.h"
#include "game/race/motion/race_numbers.h"
#include "game/types/game_state.h"
#include "game/types/game_state_extension.h"
#include "game/types/mini_event_type.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

// Requires both components, so a cost on an entity without energy does not reach the payment.
const engine::ecs::Matcher& CarPayingEnergy() {
    static const engine::ecs::Matcher matcher =
        CarMatcher::AllOf({CarMatcher::CarEnergy(), CarMatcher::EnergyConsumption()});
    return matcher;
}

// Events that do not concern energy give 1, which leaves the race's own boost as the whole factor.
float MiniEventEnergyFactor(MiniEventType event) {
    switch (event) {
        case MiniEventType::EnergyRush: return 2;
        case MiniEventType::HyperCharge: return 1.5f;
        default: return 1;
    }
}

}  // namespace

CarEnergySystems::CarEnergySystems(Contexts& contexts, Services& services) : Feature("CarEnergySystems") {
    Add<ProduceEnergySystem>(contexts, *services.timeService());
    // What a card cost is counted before the step's cleanup takes it.
    Add(CreateEnergyUseTrophyUpdateSystem(contexts, services));
    Add(CreateIncreaseAbilityEnergyUseSystem(contexts));
    Add<ConsumeEnergySystem>(contexts);
    Add<CreateMiniEventEnergyBoostSystem>(contexts);
}

ProduceEnergySystem::ProduceEnergySystem(Contexts& contexts, const ITimeService& time)
    : contexts_(contexts),
      time_(time),
      cars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CarEnergy(), CarMatcher::Car()}))) {}

void ProduceEnergySystem::Execute() {
    if (!contexts_.game->hasGameState() || !GameStateExtension::IsGameActive(contexts_.game->gameState().state)) return;
    const float dt = time_.DeltaTime();
    for (const auto& car : cars_.GetEntities(buffer_)) {
        const CarEnergyInfo& energy = car->car().data->Energy;
        const float boost = car->hasEnergyBoost() ? car->energyBoost().value : 1.0f;
        // With a speed of 0.5, a boost of 2 and a normal clock, a step of 0.02 seconds adds 0.02
        // energy. A time scale of 0, as cars have on the grid, adds nothing.
        const float rate = energy.speed * TimeScaleOf(*car) * boost;
        // Written every step, full or not: the race's energy displays follow it.
        car->ReplaceCarEnergy(std::clamp(car->carEnergy().amount + dt * rate, 0.0f, static_cast<float>(energy.max)));
    }
}

ConsumeEnergySystem::ConsumeEnergySystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarPayingEnergy(), GroupEvent::Added}})),
      consumers_(contexts.car->GetGroup(CarMatcher::EnergyConsumption())) {}

bool ConsumeEnergySystem::Filter(CarEntity& entity) { return entity.hasCarEnergy() && entity.hasEnergyConsumption(); }

void ConsumeEnergySystem::Execute(std::span<const Ref<CarEntity>> entities) {
    // Card use has made sure that the energy covers the cost.
    for (const auto& car : entities) car->ReplaceCarEnergy(car->carEnergy().amount - car->energyConsumption().amount);
}

// Clears the cost from all that carry one, paid or not. A cost left in place would not count as
// newly added at the next card.
void ConsumeEnergySystem::Cleanup() {
    for (const auto& car : consumers_.GetEntities(buffer_)) car->RemoveEnergyConsumption();
}

CreateMiniEventEnergyBoostSystem::CreateMiniEventEnergyBoostSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::TimeToStartGame(), GroupEvent::Removed}})),
      contexts_(contexts),
      cars_(contexts.car->GetGroup(CarMatcher::CarEnergy())) {}

bool CreateMiniEventEnergyBoostSystem::Filter(GameEntity&) {
    const GameEntity* race = contexts_.game->activeRaceEntity();
    // Both components are read in Execute without a further check, so a race that lacks either is
    // turned away here.
    return race != nullptr && race->hasRaceBoostSpeedEnergy() && race->hasMiniEventType();
}

void CreateMiniEventEnergyBoostSystem::Execute(std::span<const Ref<GameEntity>>) {
    const GameEntity& race = *contexts_.game->activeRaceEntity();
    const float factor = MiniEventEnergyFactor(race.miniEventType().value) * race.raceBoostSpeedEnergy().value;
    for (const auto& car : cars_.GetEntities(buffer_)) {
        // A boost from the car's shell is kept and multiplied. In an energy rush with a race boost
        // of 1.5 the factor is 3, so a car with 1.2 goes to 3.6 and one without a boost gets 3.
        car->ReplaceEnergyBoost(car->hasEnergyBoost() ? car->energyBoost().value * factor : factor);
    }
}

}  // namespace game
