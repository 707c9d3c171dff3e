#pragma once

#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"

namespace engine {
class Random;
}

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class BotContext;
class BotEntity;
class BotService;
class CarEntity;
class CardEntity;
class CardService;
class Contexts;
class GameEntity;
class GameService;
class ITimeService;
class Services;

// The computer-driven cars of a race: each gets a behaviour per card of its preset, decides on every step in which it
// is free which card to play, waits its reaction time, plays the card and rests. The race's set-up runs first, since
// the bots read what it puts on the race.
class BotSystems final : public Feature {
public:
    BotSystems(Contexts& contexts, Services& services);
};

// Gives each car that enters the race its bot: the next preset of the race's supply, or the auto-battle preset for
// the player's car while auto battle is on. A preset naming a card that no behaviour plays is broken content: the
// game names it and goes back to the garage.
class BotBehaviourCreateSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    BotBehaviourCreateSystem(Contexts& contexts, Services& services);
    BotBehaviourCreateSystem(Contexts& contexts, Services& services, GameService& gameService);

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    Contexts& contexts_;
    Services& services_;
    GameService& gameService_;
};

// Auto battle hands the player's car to the bot logic while it is on, with the auto-battle preset, and takes it back
// when it goes off. It waits for the player's car and leaves a destroyed one alone.
class AutoBattleCarPlayerSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    using ReactiveSystem::Execute;
    AutoBattleCarPlayerSystem(Contexts& contexts, Services& services);
    AutoBattleCarPlayerSystem(Contexts& contexts, Services& services, GameService& gameService);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
    Services& services_;
    GameService& gameService_;
    engine::ecs::Group<CarEntity>& players_;
};

// Each free bot weighs its cards and, when one comes out, makes a decision to play it after a reaction delay. No
// bot decides outside the race and its result, nor while a scripted timeline runs.
class BotBehaviourSolveSystem final : public engine::ecs::System {
public:
    BotBehaviourSolveSystem(Contexts& contexts, Services& services);
    BotBehaviourSolveSystem(Contexts& contexts, BotService& botService);
    void Execute() override;

private:
    Contexts& contexts_;
    BotService& botService_;
    engine::ecs::Group<CarEntity>& bots_;
    engine::ecs::Group<BotEntity>& actions_;
    engine::ecs::Group<CardEntity>& cards_;
    std::vector<engine::ecs::Ref<CarEntity>> botsBuffer_;
    std::vector<engine::ecs::Ref<CardEntity>> cardsBuffer_;
};

// A car that loses its bot (auto battle switched off) drops its pending decisions.
class BotBehaviourActionsDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit BotBehaviourActionsDestroySystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    engine::ecs::Group<BotEntity>& actions_;
    std::vector<engine::ecs::Ref<BotEntity>> buffer_;
};

// Counts each decision's delay down by the race's time and then plays its card; a card played sends the bot to rest,
// one refused lets it decide again.
class BotBehaviourExecuteSystem final : public engine::ecs::System {
public:
    BotBehaviourExecuteSystem(Contexts& contexts, Services& services);
    BotBehaviourExecuteSystem(Contexts& contexts, ITimeService& time, CardService& cardService, engine::Random& random);
    void Execute() override;

private:
    ITimeService& time_;
    CardService& cardService_;
    engine::Random& random_;
    engine::ecs::Group<BotEntity>& actions_;
    engine::ecs::Group<CardEntity>& cards_;
    std::vector<engine::ecs::Ref<BotEntity>> buffer_;
};

// Runs each resting bot's rest down, and frees the bot when it is over.
class BotReduceCooldownSystem final : public engine::ecs::System {
public:
    BotReduceCooldownSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;
    void Cleanup() override;

private:
    ITimeService& time_;
    engine::ecs::Group<CarEntity>& resting_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game
