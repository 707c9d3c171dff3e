#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class Contexts;
class GameEntity;
class ITimeService;
class Services;

// Cards cost energy: each car fills its energy at its model's rate while the race runs, up to its model's cap, and
// pays a card's cost at once.
class CarEnergySystems final : public Feature {
public:
    CarEnergySystems(Contexts& contexts, Services& services);
};

// Energy flows in at the model's rate, scaled by the car's clock and its boosts, from the race's go on.
class ProduceEnergySystem final : public engine::ecs::System {
public:
    ProduceEnergySystem(Contexts& contexts, const ITimeService& time);
    void Execute() override;

private:
    Contexts& contexts_;
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// A used card's cost leaves the car's energy, once.
class ConsumeEnergySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit ConsumeEnergySystem(Contexts& contexts);
    void Cleanup() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<CarEntity>& consumers_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// In a mini event's race every car's energy flows faster once the countdown ends: doubly in an energy rush, half as
// much again in a hypercharge.
class CreateMiniEventEnergyBoostSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CreateMiniEventEnergyBoostSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game
