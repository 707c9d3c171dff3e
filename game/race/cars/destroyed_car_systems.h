#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine {
class Random;
}

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class Contexts;
class CullingController;

// A car destroyed on screen bursts into pieces where it was.
class CreateCarExplosionSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CreateCarExplosionSystem(Contexts& contexts, engine::Random& random);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    engine::Random& random_;
};

// A car destroyed on screen leaves its wreck where its body was, thrown up and on with the world and spinning. The
// wreck takes over the car's damage numbers still gathering, so that the hit that wrecked it shows its number.
class CreateCarKilledViewSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CreateCarKilledViewSystem(Contexts& contexts, engine::Random& random);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    engine::Random& random_;
    engine::ecs::Group<CarEntity>& gathering_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// A wreck is where its physics body is, not where the row would put it.
class CarKilledPositionUpdateSystem final : public engine::ecs::System {
public:
    explicit CarKilledPositionUpdateSystem(Contexts& contexts);
    void Execute() override;

private:
    engine::ecs::Group<CarEntity>& wrecks_;
};

// Wrecks that the player has left 50 m behind go.
class CarKilledDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarKilledDestroySystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<CarEntity>& players_;
    engine::ecs::Group<CarEntity>& wrecks_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// Each race car holds a sphere of the camera's culling while it lives, which tells whether the camera sees it.
class CarsCullingCreateSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CarsCullingCreateSystem(Contexts& contexts, CullingController& culling);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    CullingController& culling_;
};

// A car's sphere is taken afresh where the car is whenever it moves or changes size.
class CarsCullingScaleSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CarsCullingScaleSystem(Contexts& contexts, CullingController& culling);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    CullingController& culling_;
};

// A destroyed car gives its sphere back.
class CarsCullingDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CarsCullingDestroySystem(Contexts& contexts, CullingController& culling);
    // The race's end takes its cars without flagging them: their spheres come back here, or after some two hundred
    // races in one run none would be left for a new car.
    void TearDown() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    CullingController& culling_;
    engine::ecs::Group<CarEntity>& held_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// Each step the spheres follow their cars, and a car the camera did not see is marked culled. A car, and a wreck,
// which holds no sphere, is on screen while the window's own camera shows it.
class CarsCullingUpdateSystem final : public engine::ecs::System {
public:
    CarsCullingUpdateSystem(Contexts& contexts, CullingController& culling);
    void Execute() override;

private:
    CullingController& culling_;
    engine::ecs::Group<CarEntity>& cars_;
    engine::ecs::Group<CarEntity>& wrecks_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game
