#include "game/race/scenario/scenario_systems.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/game_time_scaler.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/scenario.h"
#include "game/race/flow/card_service.h"
#include "game/race/scenario/scenario_def.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/sound_category_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

template <class E>
std::vector<Ref<E>> Snapshot(engine::ecs::Group<E>& group) {
    std::vector<Ref<E>> entities;
    group.GetEntities(entities);
    return entities;
}

// The scale at which the script holds the race, where it holds it.
std::optional<float> HeldTimeScale(ScenarioContext& scenario) {
    return scenario.hasTimeScaleHeld() ? std::optional(scenario.timeScaleHeld().value) : std::nullopt;
}

// Every action waiting on a car that this car is, with the given component, is finished.
void FinishActionsOf(engine::ecs::Group<ScenarioEntity>& actions, const CarEntity* car, auto&& matches) {
    for (const auto& action : Snapshot(actions)) {
        if (action->target().value.get() == car && matches(*action)) action->isFinished(true);
    }
}

// Reads the running tutorial's scenario as the tutorial's race starts (before the race is set up from it), and
// starts its timeline when the session starts, after the countdown.
class ScenarioInitializeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ScenarioInitializeSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::Session().Added()})), contexts_(contexts) {}

    void Initialize() override {
        if (!contexts_.game->hasTutorial()) return;
        // A race of the map is that race, even while a tutorial that began in its own race runs on.
        const GameEntity* race = contexts_.game->activeRaceEntity();
        if (race != nullptr && race->hasRaceData()) return;
        const AssetPaths* assets = Data::Assets();
        if (!assets) return;
        const auto scenario = assets->tutorialScenarios.find(contexts_.game->tutorial().tutorialType);
        if (scenario == assets->tutorialScenarios.end()) return;
        const auto* def = Data::Load<ScenarioDef>(scenario->second);
        // A script that does not load is told, and the race runs without it, as a race of the game's own, so that the
        // game goes on.
        if (!def) {
            engine::log::Error("Scenario", "Data/Assets/AssetPaths: tutorialScenarios: \"" + scenario->second +
                                               "\" does not load, so the tutorial's race runs without its script");
            return;
        }
        contexts_.scenario->ReplaceScenarioDef(def);
    }

    // A script that its race left unfinished goes with it, so that the next race neither plays it nor holds its bots.
    void TearDown() override { contexts_.scenario->DestroyAllEntities(); }

protected:
    bool Filter(GameEntity& entity) override { return contexts_.scenario->hasScenarioDef() && entity.isSession(); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        const ScenarioDef& def = *contexts_.scenario->scenarioDef().value;
        contexts_.scenario->ReplaceTimeline(
            std::make_shared<std::vector<std::shared_ptr<IScenarioAction>>>(def.timelineActions));
    }

private:
    Contexts& contexts_;
};

// Starts the next action once the running one is finished; the last action starts alone, with the timeline and the
// scenario gone, so that the Scenario context is empty once it is finished.
class ScenarioTimelineUpdateSystem final : public engine::ecs::ReactiveSystem<ScenarioEntity> {
public:
    ScenarioTimelineUpdateSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.scenario->CreateCollector({ScenarioMatcher::Timeline().Added(),
                                                             ScenarioMatcher::ScenarioAction().Added(),
                                                             ScenarioMatcher::Finished().Added()})),
          contexts_(contexts),
          services_(services),
          running_(contexts.scenario->GetGroup(
              ScenarioMatcher::AllOf({ScenarioMatcher::ScenarioAction()}).NoneOf({ScenarioMatcher::Finished()}))) {}

protected:
    bool Filter(ScenarioEntity& entity) override {
        return entity.hasTimeline() || (entity.isScenarioAction() && entity.isFinished());
    }
    void Execute(std::span<const Ref<ScenarioEntity>> entities) override {
        for (auto entity = entities.rbegin(); entity != entities.rend(); ++entity) {
            if ((*entity)->entityEnabled() && (*entity)->isFinished()) (*entity)->Destroy();
        }
        ScenarioContext& scenario = *contexts_.scenario;
        if (running_.count() > 0) return;
        if (!scenario.hasTimeline()) {
            // The last action is over: the scale it left stays on the race, and the script lets go of its hold.
            if (scenario.hasTimeScaleHeld()) scenario.RemoveTimeScaleHeld();
            return;
        }
        const auto actions = scenario.timeline().actions;
        if (actions && !actions->empty()) {
            const std::shared_ptr<IScenarioAction> next = actions->front();
            actions->erase(actions->begin());
            next->CreateEntities(contexts_, services_);
        }
        if (!actions || actions->empty()) {
            scenario.RemoveTimeline();
            scenario.RemoveScenarioDef();
        }
    }

private:
    Contexts& contexts_;
    Services& services_;
    engine::ecs::Group<ScenarioEntity>& running_;
};

// Counts the timed actions down on the race's time; one that has run out is finished.
class ReduceScenarioActionTimeSystem final : public engine::ecs::System {
public:
    ReduceScenarioActionTimeSystem(Contexts& contexts, ITimeService& time)
        : time_(time), timed_(contexts.scenario->GetGroup(ScenarioMatcher::TimeRemaining())) {}

    void Execute() override {
        for (const auto& action : Snapshot(timed_)) {
            const float left = action->timeRemaining().value - time_.DeltaTime();
            action->ReplaceTimeRemaining(left);
            if (left <= 0) action->isFinished(true);
        }
    }
    void Cleanup() override {
        for (const auto& action : Snapshot(timed_)) {
            if (action->timeRemaining().value <= 0) action->RemoveTimeRemaining();
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<ScenarioEntity>& timed_;
};

// A time-scale action bound to a rocket ends with the rocket.
class TimeScaleRocketCleanSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    explicit TimeScaleRocketCleanSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::RocketElement().Removed()})),
          bound_(contexts.scenario->GetGroup(ScenarioMatcher::AllOf(
              {ScenarioMatcher::Curve(), ScenarioMatcher::AbilityTarget(), ScenarioMatcher::TimeRemaining()}))) {}

protected:
    bool Filter(AbilityEntity& entity) override { return !entity.isRocketElement(); }
    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        for (const auto& rocket : rockets) {
            for (const auto& action : Snapshot(bound_)) {
                if (action->abilityTarget().value == rocket) action->Destroy();
            }
        }
    }

private:
    engine::ecs::Group<ScenarioEntity>& bound_;
};

// A time-scale action bound to the session ends with the session.
class TimeScaleSessionCleanSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TimeScaleSessionCleanSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::Session().Removed()})),
          bound_(contexts.scenario->GetGroup(ScenarioMatcher::AllOf(
              {ScenarioMatcher::Curve(), ScenarioMatcher::GameTarget(), ScenarioMatcher::TimeRemaining()}))) {}

protected:
    bool Filter(GameEntity& entity) override { return !entity.isSession(); }
    void Execute(std::span<const Ref<GameEntity>> sessions) override {
        for (const auto& session : sessions) {
            for (const auto& action : Snapshot(bound_)) {
                if (action->gameTarget().value == session) action->Destroy();
            }
        }
    }

private:
    engine::ecs::Group<ScenarioEntity>& bound_;
};

// The target car tries its card of the action's kind, once; whatever the card service answers, the action is done.
class AbilityActivatorSystem final : public engine::ecs::System {
public:
    AbilityActivatorSystem(Contexts& contexts, CardService& cards)
        : cards_(cards),
          activators_(contexts.scenario->GetGroup(
              ScenarioMatcher::AllOf({ScenarioMatcher::AbilityActivator(), ScenarioMatcher::Target()}))),
          carCards_(contexts.card->GetGroup(CardMatcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()}))) {}

    void Execute() override {
        for (const auto& action : Snapshot(activators_)) {
            const CarEntity* car = action->target().value.get();
            for (const auto& card : Snapshot(carCards_)) {
                if (card->handler().value.get() == car && card->card().type == action->abilityActivator().abilityType) {
                    cards_.TryUseCard(*card);
                    break;
                }
            }
            action->isFinished(true);
        }
    }

private:
    CardService& cards_;
    engine::ecs::Group<ScenarioEntity>& activators_;
    engine::ecs::Group<CardEntity>& carCards_;
};

// A card awaited has gone off once its ability's element exists: made after the card's preparation, not at the tap.
class AbilityAwaitSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    explicit AbilityAwaitSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::Card().Added()})),
          awaits_(contexts.scenario->GetGroup(
              ScenarioMatcher::AllOf({ScenarioMatcher::AbilityAwait(), ScenarioMatcher::Target()}))) {}

protected:
    bool Filter(AbilityEntity& entity) override { return entity.hasCard() && entity.hasHandler(); }
    void Execute(std::span<const Ref<AbilityEntity>> abilities) override {
        for (const auto& ability : abilities) {
            FinishActionsOf(awaits_, ability->handler().value.get(), [&](const ScenarioEntity& action) {
                return action.abilityAwait().abilityType == ability->card().type;
            });
        }
    }

private:
    engine::ecs::Group<ScenarioEntity>& awaits_;
};

// A turbo awaited has ended once the target car's turbo trail goes.
class TurboFinishAwaitSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    explicit TurboFinishAwaitSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::Destroyed().Added()})),
          awaits_(contexts.scenario->GetGroup(
              ScenarioMatcher::AllOf({ScenarioMatcher::TurboFinishAwait(), ScenarioMatcher::Target()}))) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        return entity.isDestroyed() && entity.hasHandler() && entity.hasAbilityTrail() &&
               entity.abilityTrail().type == CardType::Turbo;
    }
    void Execute(std::span<const Ref<AbilityEntity>> trails) override {
        for (const auto& trail : trails) {
            FinishActionsOf(awaits_, trail->handler().value.get(), [](const ScenarioEntity&) { return true; });
        }
    }

private:
    engine::ecs::Group<ScenarioEntity>& awaits_;
};

// An energy level awaited is reached once the target car holds at least that much.
class EnergyAwaitSystem final : public engine::ecs::System {
public:
    explicit EnergyAwaitSystem(Contexts& contexts)
        : awaits_(contexts.scenario->GetGroup(
              ScenarioMatcher::AllOf({ScenarioMatcher::EnergyAwait(), ScenarioMatcher::Target()}))) {}

    void Execute() override {
        for (const auto& action : Snapshot(awaits_)) {
            const CarEntity* car = action->target().value.get();
            if (car && car->hasCarEnergy() && car->carEnergy().amount >= action->energyAwait().value) {
                action->isFinished(true);
            }
        }
    }

private:
    engine::ecs::Group<ScenarioEntity>& awaits_;
};

// Scales the whole race by the curve at the time its action has run; the last key's scale stays. The script holds
// the race at that scale, and says so, until it ends. It moves only what it holds, and what has no scale yet: a stand
// that another put on the race or on a car since (the whole race frozen for a lost connection, a rival that the world
// stopped) holds over the curve.
class TimeScaleSystem final : public engine::ecs::System {
public:
    TimeScaleSystem(Contexts& contexts, Services& services)
        : scenario_(*contexts.scenario),
          scaler_(std::make_unique<GameTimeScaler>(contexts, services)),
          curves_(contexts.scenario->GetGroup(
              ScenarioMatcher::AllOf({ScenarioMatcher::Curve(), ScenarioMatcher::TimeRemaining()}))) {}

    void Execute() override {
        for (const auto& action : Snapshot(curves_)) {
            const engine::AnimationCurve& curve = *action->curve().value;
            const float scale = curve.Evaluate(curve.length() - action->timeRemaining().value);
            scaler_->MoveTimeScale(HeldTimeScale(scenario_), scale);
            scenario_.ReplaceTimeScaleHeld(scale);
        }
    }

private:
    ScenarioContext& scenario_;
    std::unique_ptr<GameTimeScaler> scaler_;
    engine::ecs::Group<ScenarioEntity>& curves_;
};

// A tutorial awaited is over once it has left the step it stood at when the wait began (its line tapped away), or
// once no tutorial runs.
class TutorialAwaitSystem final : public engine::ecs::System {
public:
    TutorialAwaitSystem(Contexts& contexts, const TutorialService& tutorial)
        : game_(*contexts.game),
          tutorial_(tutorial),
          awaits_(contexts.scenario->GetGroup(ScenarioMatcher::TutorialAwait())) {}

    void Execute() override {
        const GameEntity* tutorial = game_.tutorialEntity();
        const bool runs = tutorial != nullptr && !tutorial->isFinished();
        for (const auto& action : Snapshot(awaits_)) {
            const TutorialStateSave began{action->tutorialAwait().tutorialType, action->tutorialAwait().stepIndex};
            if (!runs || tutorial_.RunningStep() != began) action->isFinished(true);
        }
    }

private:
    GameContext& game_;
    const TutorialService& tutorial_;
    engine::ecs::Group<ScenarioEntity>& awaits_;
};

class TutorialNextStepSystem final : public engine::ecs::System {
public:
    TutorialNextStepSystem(Contexts& contexts, TutorialService& tutorial)
        : game_(*contexts.game),
          tutorial_(tutorial),
          steps_(contexts.scenario->GetGroup(ScenarioMatcher::TutorialNextStep())) {}

    void Execute() override {
        for (const auto& action : Snapshot(steps_)) {
            if (game_.hasTutorial()) tutorial_.NextTutorialStep();
            action->isFinished(true);
        }
    }

private:
    GameContext& game_;
    TutorialService& tutorial_;
    engine::ecs::Group<ScenarioEntity>& steps_;
};

class AbilitySoundsVolumeSystem final : public engine::ecs::System {
public:
    AbilitySoundsVolumeSystem(Contexts& contexts, SoundService& sound)
        : sound_(sound), volumes_(contexts.scenario->GetGroup(ScenarioMatcher::AbilitySoundsVolume())) {}

    void Execute() override {
        for (const auto& action : Snapshot(volumes_)) {
            sound_.ChangeVolumeSoundsCategory(SoundCategoryType::Ability, action->abilitySoundsVolume().value, 0.1f);
            action->isFinished(true);
        }
    }

private:
    SoundService& sound_;
    engine::ecs::Group<ScenarioEntity>& volumes_;
};

// Reports the tutorial step that an action names; the analytics send each step of a tutorial once.
class SendScenarioTutorialEventSystem final : public engine::ecs::ReactiveSystem<ScenarioEntity> {
public:
    SendScenarioTutorialEventSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.scenario->CreateCollector({ScenarioMatcher::TutorialEvent().Added()})),
          analytics_(analytics) {}

protected:
    bool Filter(ScenarioEntity& entity) override { return entity.hasTutorialEvent(); }
    void Execute(std::span<const Ref<ScenarioEntity>> events) override {
        ScenarioEntity& event = *events.front();
        event.isFinished(true);
        analytics_.CreateTutorialFirebaseEvent(event.tutorialEvent().name);
    }

private:
    AnalyticsService& analytics_;
};

}  // namespace

// The tutorial-event system, which the game otherwise runs once a frame with its analytics, runs here in the race's
// fixed step with the rest of the script: there a tutorial-event action would finish a step later at 30 frames a
// second than at 60, and a tutorial race would not be the same race at both rates.
ScenarioSystems::ScenarioSystems(Contexts& contexts, Services& services) : Feature("ScenarioSystems") {
    Add<ScenarioInitializeSystem>(contexts);
    Add<SendScenarioTutorialEventSystem>(
        contexts, RequiredService(services.analyticsService(), "the race's scenario systems", "analytics service"));
    Add<ScenarioTimelineUpdateSystem>(contexts, services);
    Add<ReduceScenarioActionTimeSystem>(
        contexts, RequiredService(services.timeService(), "the race's scenario systems", "time service"));
    Add<TimeScaleRocketCleanSystem>(contexts);
    Add<TimeScaleSessionCleanSystem>(contexts);
    Add<AbilityActivatorSystem>(contexts,
                                RequiredService(services.cardService(), "the race's scenario systems", "card service"));
    Add<AbilityAwaitSystem>(contexts);
    Add<EnergyAwaitSystem>(contexts);
    Add<TimeScaleSystem>(contexts, services);
    TutorialService& tutorial =
        RequiredService(services.tutorialService(), "the race's scenario systems", "tutorial service");
    Add<TutorialAwaitSystem>(contexts, tutorial);
    Add<TutorialNextStepSystem>(contexts, tutorial);
    Add<AbilitySoundsVolumeSystem>(
        contexts, RequiredService(services.soundService(), "the race's scenario systems", "sound service"));
}

void GiveUpScenario(Contexts& contexts, Services& services) {
    ScenarioContext& scenario = *contexts.scenario;
    if (scenario.entityCount() == 0) return;
    const std::optional<float> held = HeldTimeScale(scenario);
    scenario.DestroyAllEntities();
    if (held) GameTimeScaler(contexts, services).RemoveTimeScale(*held);
}

std::unique_ptr<engine::ecs::System> CreateTurboFinishAwaitSystem(Contexts& contexts) {
    return std::make_unique<TurboFinishAwaitSystem>(contexts);
}

}  // namespace game
