#pragma once

#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class CarsMotionService;
class Contexts;
class GameContext;
class GameEntity;
class ITimeService;
class LocationContext;
class MotionContext;

// The rules by which a race ends for a car other than the finish line: destruction, being the last car left, and a
// duel won on distance; and the boss's edge over the player's car. They run with the race's cars.

// A destroyed car takes the worst place still free (cars destroyed together fill it from the bottom up), its record
// marked with the hit that wrecked it; the one car left when all others are gone has finished in the next place, but
// not while online rivals are still joining, who have yet to race it. A pursuit's police make no records.
class CreateFinishDataOnCarDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    CreateFinishDataOnCarDestroySystem(Contexts& contexts, CarsMotionService& carsMotionService);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    GameContext& gameContext_;
    engine::ecs::Group<CarEntity>& alive_;
    engine::ecs::Group<CarEntity>& finished_;
    engine::ecs::Group<CarEntity>& joining_;
    engine::ecs::Group<CarEntity>& hits_;  // the step's hits
    std::vector<engine::ecs::Ref<CarEntity>> hitsBuffer_;
    CarsMotionService& carsMotionService_;
};

// Each car of a duel gets a counter of the distance the world has carried it while it led.
class DistanceCountersForCarsSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit DistanceCountersForCarsSystem(Contexts& contexts);

    using ReactiveSystem::Execute;
    void TearDown() override;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    GameContext& gameContext_;
    engine::ecs::Group<GameEntity>& counters_;
};

// Only the car in first place adds the world's travel to its counter.
class CounterOnFirstPlaceSystem final : public engine::ecs::System {
public:
    CounterOnFirstPlaceSystem(Contexts& contexts, ITimeService& timeService);

    void Execute() override;

private:
    GameContext& gameContext_;
    MotionContext& motionContext_;
    engine::ecs::Group<GameEntity>& counters_;
    std::vector<engine::ecs::Ref<GameEntity>> buffer_;
    ITimeService& timeService_;
};

// The first car to have led for the duel's share of the race's distance wins it; the other car is second, its record
// naming the rival whose counter filled.
class CheckFinishDuelSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckFinishDuelSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& counter) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> counters) override;

private:
    GameContext& gameContext_;
    LocationContext& locationContext_;
    engine::ecs::Group<CarEntity>& racing_;
    engine::ecs::Group<GameEntity>& counters_;
};

// In a boss race the player's car takes the damage that the levels between it and the boss call for.
class BossModePlayerDamageResistanceSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit BossModePlayerDamageResistanceSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    GameContext& gameContext_;
};

}  // namespace game
