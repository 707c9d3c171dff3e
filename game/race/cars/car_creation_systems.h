#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/types/start_type.h"

namespace engine {
class Random;
}

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CardEntity;
class CarEntity;
class Contexts;
class GameEntity;
class IAccountService;
class IBotNameProvider;
class ITimeService;
class PrefsService;
class SoundService;

// Makes the race's cars as the race begins, each first a placeholder with a name and a loading view: the player's at a
// random place in the field, under the name the player chose, and in an online race the rivals after it joining one by
// one at sorted random moments.
class CarStartInitializeSystem final : public engine::ecs::System {
public:
    CarStartInitializeSystem(Contexts& contexts, SoundService& sound, const IAccountService& account,
                             std::unique_ptr<const IBotNameProvider> onlineNames, engine::Random& random);
    ~CarStartInitializeSystem() override;
    void Initialize() override;

private:
    std::string PlayerName() const;
    std::string BotName(const GameEntity& race);
    float JoinDelay(const GameEntity& race, int index, int playerIndex, int carsCount);

    Contexts& contexts_;
    SoundService& sound_;
    const IAccountService& account_;
    std::unique_ptr<const IBotNameProvider> onlineNames_;
    engine::Random& random_;
    std::vector<int> shuffledNames_;
    std::size_t nameCursor_ = 0;
    // The join moments of the race being made; drawn on first need and gone once its cars are made.
    std::vector<float> joinDelays_;
};

// Counts down the seconds of waiting Car-context entities at their own time scale: cars about to join, and damage
// and healing numbers still gathering.
class ReduceCarTimeSystem final : public engine::ecs::System {
public:
    ReduceCarTimeSystem(Contexts& contexts, const ITimeService& time);
    void Execute() override;

private:
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& waiting_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// Turns a named placeholder into a car once it has joined: the player's from the active garage slot (or the race's
// own shell), a bot's from the race's next bot shell, with its health, energy, boosts, draw order and race view.
class CreateCarReactiveSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CreateCarReactiveSystem(Contexts& contexts, PrefsService& prefs);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    PrefsService& prefs_;
    engine::ecs::Group<CarEntity>& cars_;
};

// Gives each car the ability emitters that its cards need, as the cards come to it.
class SetTypeEmitterSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit SetTypeEmitterSystem(Contexts& contexts);

protected:
    bool Filter(CardEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CardEntity>> entities) override;

private:
    Contexts& contexts_;
};

// Picks the start animation of each car on the grid, without repeats until every kind has been used; the exhaust
// shot needs a turbine emitter on the car.
class RandomCarStartTypeSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    RandomCarStartTypeSystem(Contexts& contexts, engine::Random& random);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    void Refill();

    Contexts& contexts_;
    engine::Random& random_;
    std::vector<StartType> pool_;
};

// Ends every car of the race, joined or not, and every wreck, as the race's features are taken down.
class TearDownGameCarSystem final : public engine::ecs::System {
public:
    explicit TearDownGameCarSystem(Contexts& contexts);
    void TearDown() override;

private:
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game
