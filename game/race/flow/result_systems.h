#pragma once

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class ChestEntity;
class Contexts;
class GameContext;
class GameEntity;
class MapService;
class PrefsService;
class SoundService;
class StatsService;
class TutorialService;

// What the player's finish record sets off: the race recorded in the online history and on the map, the reward, the
// result's sound, a won boss car, the new rank of an online race, the tutorial's next step and the Result state.

// An online race's place goes to the front of the player's recent places, which the bots' difficulty reads.
class UpdateRaceHistorySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UpdateRaceHistorySystem(Contexts& contexts, StatsService& statsService);

    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    GameContext& gameContext_;
    StatsService& statsService_;
};

// A map race won is recorded as finished, and a won boss moves the map on to the next chapter.
class ActiveRaceFinishSetSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ActiveRaceFinishSetSystem(Contexts& contexts, MapService& mapService);

    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
    MapService& mapService_;
};

// The player's record ends the race for the player: the music fades, the reward is given once, the result sounds,
// a won boss's car is unlocked, an online race changes the rank, the tutorial moves on and the state becomes Result.
class ResultStateOnFinishSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ResultStateOnFinishSystem(Contexts& contexts, SoundService& soundService, PrefsService& prefsService,
                              TutorialService& tutorialService);

    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    void PlayResult(GameEntity& record, const GameEntity& race);

    Contexts& contexts_;
    SoundService& soundService_;
    PrefsService& prefsService_;
    TutorialService& tutorialService_;
};

// At the race's end its finish records go.
class DestroyFinishDataSystem final : public engine::ecs::System {
public:
    explicit DestroyFinishDataSystem(Contexts& contexts);

    void TearDown() override;

private:
    engine::ecs::Group<GameEntity>& records_;
};

// At the race's end the chests that its result screen showed go.
class DestroyResultChestSystem final : public engine::ecs::System {
public:
    explicit DestroyResultChestSystem(Contexts& contexts);

    void TearDown() override;

private:
    engine::ecs::Group<ChestEntity>& resultChests_;
};

}  // namespace game
