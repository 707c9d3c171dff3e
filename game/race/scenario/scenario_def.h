#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/races/race_data.h"
#include "game/data/rewards/race_reward_generator.h"
#include "game/types/card_type.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CarEntity;
class Contexts;
class Services;

// Whom a scripted action of a tutorial race acts for or waits on.
enum class ScenarioActionTarget { Player = 0, AnyBot = 1 };
void Describe(engine::TypeBuilder<ScenarioActionTarget>& type);

class ScenarioActionTargetHelper {
public:
    // The car that a target names when its action starts: the player's car, or the first of the bots; none when the
    // race has no such car.
    static CarEntity* GetEntity(ScenarioActionTarget target, Contexts& contexts);
};

// One step of a tutorial race's script. Starting it makes its action entity; the timeline starts the next step once
// that entity is finished.
class IScenarioAction {
public:
    virtual ~IScenarioAction() = default;
    virtual void CreateEntities(Contexts& contexts, Services& services) const = 0;
    static void Describe(engine::TypeBuilder<IScenarioAction>& type);
};

// The target car tries its card of a kind once; a card that cannot be used now is skipped.
class ScenarioAbilityActivatorAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioAbilityActivatorAction>& type);

    ScenarioActionTarget target = ScenarioActionTarget::Player;
    CardType abilityType = CardType::None;
};

// Waits until the target car's card of a kind has gone off: its ability's first element exists.
class ScenarioAbilityAwaitAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioAbilityAwaitAction>& type);

    ScenarioActionTarget target = ScenarioActionTarget::Player;
    CardType abilityType = CardType::None;
};

// Waits until the target car has at least this much energy.
class ScenarioEnergyAwaitAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioEnergyAwaitAction>& type);

    ScenarioActionTarget target = ScenarioActionTarget::Player;
    int minEnergy = 0;
};

// Waits until the target car's turbo trail has gone.
class ScenarioTurboFinishAwaitAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioTurboFinishAwaitAction>& type);

    ScenarioActionTarget target = ScenarioActionTarget::Player;
};

// Slows or speeds the whole race along a curve of time scales, for as long as the curve lasts; the race keeps the
// scale of its last key.
class ScenarioTimeScaleAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioTimeScaleAction>& type);

    engine::AnimationCurve curve;
};

// Fades the cards' sounds to a volume.
class ScenarioAbilitySoundsVolumeAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioAbilitySoundsVolumeAction>& type);

    float volume = 1;
};

// Reports a step of the tutorial to the analytics, once per tutorial and name.
class ScenarioSendTutorialEventAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioSendTutorialEventAction>& type);

    std::string eventName;
};

// Waits while the tutorial stands at the step it stood at when the wait began: a line of the mechanic's that says a
// tap goes on stands until the player taps it away, and nothing else takes it.
class ScenarioTutorialAwaitAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioTutorialAwaitAction>& type);
};

// Moves the running tutorial to its next step.
class ScenarioTutorialNextStepAction final : public IScenarioAction {
public:
    void CreateEntities(Contexts& contexts, Services& services) const override;
    static void Describe(engine::TypeBuilder<ScenarioTutorialNextStepAction>& type);
};

// A scripted tutorial race: how it is set up (its cars, the bots' fixed cars, the cells they start in, its name and
// reward) and the timeline of actions that drives the bots until its last action is done.
class ScenarioDef final : public IActiveRaceConfigurator {
public:
    void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const override;
    static void Describe(engine::TypeBuilder<ScenarioDef>& type);

    std::vector<std::shared_ptr<IScenarioAction>> timelineActions;
    bool areCellIndicesForced = false;
    int playerCellIdx = 0;
    int botCellIdx = 0;
    bool areBotShellsForced = false;
    std::vector<BotShellData> botShellsData;
    int carsCount = 2;
    RaceRewardGenerator rewardGenerator;
    std::string raceId;
};

void RegisterScenarioTypes(engine::TypeRegistry& types);

}  // namespace game
