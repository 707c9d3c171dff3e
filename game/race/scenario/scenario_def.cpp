/*
 * Turns the steps of a scripted race into entities and sets up the race they play in. An action's
 * CreateEntities makes one entity in the Scenario context, marked as an action, with a component
 * that tells a system in scenario_systems.cpp what to do or wait for. The timeline system calls it
 * when no other action is running, and the entity's finished mark brings on the next step.
 * ConfigureActiveRace stands apart from that path and fills in the race entity from the same
 * definition. The Describe functions register the types and their fields by name.
 */
#include "game/race/scenario/scenario_def.h"

#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/data/bot/bot_providers.h"
#include "game/data/races/active_race_setup.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/scenario.h"
#include "game/tutorial/tutorial_service.h"

namespace game {

namespace {

// Every action's entity carries the mark of an action; the timeline waits for it to be finished.
ScenarioEntity& CreateAction(Contexts& contexts) {
    ScenarioEntity& action = contexts.scenario->CreateEntity();
    // This mark puts the entity in the timeline's group of running actions, which holds back the
    // next step until the entity is finished.
    action.isScenarioAction(true);
    return action;
}

// An action whose target is no car of the race (no player's car, no rival, a target that the data names wrongly) is
// skipped, finished as it starts, so that the script goes on rather than wait for a car that never comes. A rival that
// the player wrecked before the action comes is a race going its way, not a fault: this is told, not warned of.
void AddTarget(ScenarioEntity& action, ScenarioActionTarget target, Contexts& contexts) {
    CarEntity* car = ScenarioActionTargetHelper::GetEntity(target, contexts);
    // The component is added even for a null car, so a system that reads the target has to allow
    // for null.
    action.AddTarget(engine::ecs::Ref<CarEntity>(car));
    if (car != nullptr) return;
    engine::log::Info("Scenario", "An action's target (" + std::to_string(static_cast<int>(target)) +
                                      ") is no car of the race: the action is skipped");
    // The timeline collects this mark as it does that of an action that ran, so the next step
    // follows by the usual path.
    action.isFinished(true);
}

// Shared registration for actions with a public target member; each caller adds its own further
// fields afterwards.
template <class Action>
void DescribeTargeted(engine::TypeBuilder<Action>& type, const char* name) {
    type.Name(name).template Base<IScenarioAction>().template Constructor<>().Field("target", &Action::target);
}

}  // namespace

void Describe(engine::TypeBuilder<ScenarioActionTarget>& type) {
    type.Name("ScenarioActionTarget")
        .Value("Player", ScenarioActionTarget::Player)
        .Value("AnyBot", ScenarioActionTarget::AnyBot);
}

CarEntity* ScenarioActionTargetHelper::GetEntity(ScenarioActionTarget target, Contexts& contexts) {
    CarContext& cars = *contexts.car;
    std::vector<engine::ecs::Ref<CarEntity>> buffer;
    switch (target) {
        case ScenarioActionTarget::Player:
            return cars.GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()})).GetSingleEntity();
        case ScenarioActionTarget::AnyBot: {
            // A bot is a car without the player mark. The pick is not random: it is whichever bot
            // the group lists first when the action starts, and the action keeps that car.
            const auto bots = cars.GetGroup(CarMatcher::AllOf({CarMatcher::Car()}).NoneOf({CarMatcher::Player()}))
                                  .GetEntities(buffer);
            return bots.empty() ? nullptr : bots.front().get();
        }
    }
    // Reached by a value outside the enum, such as 7; AddTarget then skips the action as it does
    // for a missing car.
    return nullptr;
}

// No constructor is registered because the type is abstract.
void IScenarioAction::Describe(engine::TypeBuilder<IScenarioAction>& type) { type.Name("IScenarioAction"); }

void ScenarioAbilityActivatorAction::CreateEntities(Contexts& contexts, Services&) const {
    ScenarioEntity& action = CreateAction(contexts);
    action.AddAbilityActivator(abilityType);
    AddTarget(action, target, contexts);
}

void ScenarioAbilityActivatorAction::Describe(engine::TypeBuilder<ScenarioAbilityActivatorAction>& type) {
    DescribeTargeted(type, "ScenarioAbilityActivatorAction");
    type.Field("abilityType", &ScenarioAbilityActivatorAction::abilityType);
}

// Ends on an event, the card component being added to an ability of the target car, and not on a
// check of the abilities that already stand.
void ScenarioAbilityAwaitAction::CreateEntities(Contexts& contexts, Services&) const {
    ScenarioEntity& action = CreateAction(contexts);
    action.AddAbilityAwait(abilityType);
    AddTarget(action, target, contexts);
}

void ScenarioAbilityAwaitAction::Describe(engine::TypeBuilder<ScenarioAbilityAwaitAction>& type) {
    DescribeTargeted(type, "ScenarioAbilityAwaitAction");
    type.Field("abilityType", &ScenarioAbilityAwaitAction::abilityType);
}

// The energy is compared each time the await system runs, so a car that already holds enough ends
// the wait at the first check.
void ScenarioEnergyAwaitAction::CreateEntities(Contexts& contexts, Services&) const {
    ScenarioEntity& action = CreateAction(contexts);
    action.AddEnergyAwait(minEnergy);
    AddTarget(action, target, contexts);
}

void ScenarioEnergyAwaitAction::Describe(engine::TypeBuilder<ScenarioEnergyAwaitAction>& type) {
    DescribeTargeted(type, "ScenarioEnergyAwaitAction");
    type.Field("minEnergy", &ScenarioEnergyAwaitAction::minEnergy);
}

void ScenarioTurboFinishAwaitAction::CreateEntities(Contexts& contexts, Services&) const {
    ScenarioEntity& action = CreateAction(contexts);
    action.isTurboFinishAwait(true);
    AddTarget(action, target, contexts);
}

void ScenarioTurboFinishAwaitAction::Describe(engine::TypeBuilder<ScenarioTurboFinishAwaitAction>& type) {
    DescribeTargeted(type, "ScenarioTurboFinishAwaitAction");
}

void ScenarioTimeScaleAction::CreateEntities(Contexts& contexts, Services&) const {
    ScenarioEntity& action = CreateAction(contexts);
    // The entity holds a pointer to this action's own curve, not a copy, so the action must
    // outlive the entity.
    action.AddCurve(&curve);
    // The time left also gives the place on the curve: with a length of 2 and 1.5 left, the scale
    // is read at 0.5. At zero or below the action is finished.
    action.AddTimeRemaining(curve.length());
}

void ScenarioTimeScaleAction::Describe(engine::TypeBuilder<ScenarioTimeScaleAction>& type) {
    type.Name("ScenarioTimeScaleAction")
        .Base<IScenarioAction>()
        .Constructor<>()
        .Field("curve", &ScenarioTimeScaleAction::curve);
}

// The volume system finishes this action in the same pass that asks for the change, so the script
// does not wait for the fade.
void ScenarioAbilitySoundsVolumeAction::CreateEntities(Contexts& contexts, Services&) const {
    CreateAction(contexts).AddAbilitySoundsVolume(volume);
}

void ScenarioAbilitySoundsVolumeAction::Describe(engine::TypeBuilder<ScenarioAbilitySoundsVolumeAction>& type) {
    type.Name("ScenarioAbilitySoundsVolumeAction")
        .Base<IScenarioAction>()
        .Constructor<>()
        .Field("volume", &ScenarioAbilitySoundsVolumeAction::volume);
}

void ScenarioSendTutorialEventAction::CreateEntities(Contexts& contexts, Services&) const {
    CreateAction(contexts).AddTutorialEvent(eventName);
}

void ScenarioSendTutorialEventAction::Describe(engine::TypeBuilder<ScenarioSendTutorialEventAction>& type) {
    type.Name("ScenarioSendTutorialEventAction")
        .Base<IScenarioAction>()
        .Constructor<>()
        .Field("eventName", &ScenarioSendTutorialEventAction::eventName);
}

void ScenarioTutorialAwaitAction::CreateEntities(Contexts& contexts, Services& services) const {
    // The step is read when the wait starts and stored as type and index. A wait begun at step 4
    // ends once the running step differs, say 5, or once no tutorial runs.
    const TutorialStateSave& step =
        RequiredService(services.tutorialService(), "a tutorial race's wait on a tap", "tutorial service")
            .RunningStep();
    CreateAction(contexts).AddTutorialAwait(step.tutorialType, step.stepIndex);
}

void ScenarioTutorialAwaitAction::Describe(engine::TypeBuilder<ScenarioTutorialAwaitAction>& type) {
    type.Name("ScenarioTutorialAwaitAction").Base<IScenarioAction>().Constructor<>();
}

// The system that handles this mark finishes the action even when there is no tutorial to move on.
void ScenarioTutorialNextStepAction::CreateEntities(Contexts& contexts, Services&) const {
    CreateAction(contexts).isTutorialNextStep(true);
}

void ScenarioTutorialNextStepAction::Describe(engine::TypeBuilder<ScenarioTutorialNextStepAction>& type) {
    type.Name("ScenarioTutorialNextStepAction").Base<IScenarioAction>().Constructor<>();
}

void ScenarioDef::ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const {
    activeRace.AddGameMode(GameMode::Default);
    activeRace.AddCarsCount(carsCount);
    // Fixed bots come one per data entry, whatever carsCount says; otherwise carsCount decides how
    // many are asked for.
    if (areBotShellsForced) {
        std::vector<BotShell> shells;
        shells.reserve(botShellsData.size());
        for (const BotShellData& data : botShellsData) shells.push_back(BotShellDefaultFactory(data).Create());
        activeRace.AddBotShellProvider(std::make_shared<CyclicObjectProvider<BotShell>>(std::move(shells)));
    } else {
        if (!setup.onlineShells) throw std::logic_error("A tutorial race without fixed bots needs the online bots");
        // carsCount includes the player, so the default of 2 asks for one bot shell.
        activeRace.AddBotShellProvider(setup.onlineShells->GenerateShells(carsCount - 1));
    }
    AddLocationsRaceLength(activeRace);
    activeRace.AddName(raceId);
    activeRace.AddRaceReward(setup.rewards.CreateRaceReward(rewardGenerator));
}

// The cell indices and their switch are registered here, but ConfigureActiveRace does not read
// them. The order of timelineActions is the order of play, as the timeline takes steps from the
// front.
void ScenarioDef::Describe(engine::TypeBuilder<ScenarioDef>& type) {
    type.Name("ScenarioDef")
        .Constructor<>()
        .Field("timelineActions", &ScenarioDef::timelineActions)
        .Field("areCellIndicesForced", &ScenarioDef::areCellIndicesForced)
        .Field("playerCellIdx", &ScenarioDef::playerCellIdx)
        .Field("botCellIdx", &ScenarioDef::botCellIdx)
        .Field("areBotShellsForced", &ScenarioDef::areBotShellsForced)
        .Field("botShellsData", &ScenarioDef::botShellsData)
        .Field("carsCount", &ScenarioDef::carsCount)
        .Field("rewardGenerator", &ScenarioDef::rewardGenerator)
        .Field("raceId", &ScenarioDef::raceId);
}

// A new kind of action needs its own line here besides its Describe, since ScenarioDef holds its
// steps only as IScenarioAction.
void RegisterScenarioTypes(engine::TypeRegistry& types) {
    types.Add<ScenarioActionTarget>();
    types.Add<IScenarioAction>();
    types.Add<ScenarioAbilityActivatorAction>();
    types.Add<ScenarioAbilityAwaitAction>();
    types.Add<ScenarioEnergyAwaitAction>();
    types.Add<ScenarioTurboFinishAwaitAction>();
    types.Add<ScenarioTimeScaleAction>();
    types.Add<ScenarioAbilitySoundsVolumeAction>();
    types.Add<ScenarioSendTutorialEventAction>();
    types.Add<ScenarioTutorialAwaitAction>();
    types.Add<ScenarioTutorialNextStepAction>();
    types.Add<ScenarioDef>();
}

}  // namespace game
