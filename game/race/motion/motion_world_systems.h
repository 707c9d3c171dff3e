#pragma once

#include <span>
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
class ITimeService;
class IViewService;
class MotionEntity;

// The motion world: the frame that carries the row of cells along the track at the world's speed. Each step it
// moves on, and every car and cell is placed at the world's position plus its place in the row.
class MotionWorldUpdateSystem final : public engine::ecs::System {
public:
    MotionWorldUpdateSystem(Contexts& contexts, CarsMotionService& motion, const ITimeService& time);
    void Initialize() override;
    void Execute() override;
    void TearDown() override;

private:
    Contexts& contexts_;
    CarsMotionService& motion_;
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& placedCars_;
    engine::ecs::Group<MotionEntity>& placedCells_;
};

// Once every car still racing has finished, the world and the rivals stop as soon as they all lie 100 m or more
// ahead of the player: the race is over and nothing needs to scroll on.
class MotionWorldStopSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit MotionWorldStopSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& aliveNotFinished_;
    engine::ecs::Group<CarEntity>& aliveEnemies_;
    engine::ecs::Group<CarEntity>& players_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// Ranks the racing cars by how far along the track they are: place 1 leads.
class MotionPlaceUpdateSystem final : public engine::ecs::System {
public:
    explicit MotionPlaceUpdateSystem(Contexts& contexts);
    void Execute() override;

private:
    engine::ecs::Group<CarEntity>& rankedCars_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// A police car that joins the race starts 20 m behind the rules' picture's left border.
class MotionAppearingPlaceSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit MotionAppearingPlaceSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
};

// Joining police cars glide toward the front cell of the row.
class MotionAppearingMoveSystem final : public engine::ecs::System {
public:
    MotionAppearingMoveSystem(Contexts& contexts, CarsMotionService& motion);
    void Execute() override;

private:
    CarsMotionService& motion_;
    engine::ecs::Group<CarEntity>& appearingCars_;
    engine::ecs::Group<MotionEntity>& placedCells_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
};

// The last wave's police cars glide back out of the picture, after its left border as the camera moves.
class MotionDisappearingMoveSystem final : public engine::ecs::System {
public:
    explicit MotionDisappearingMoveSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& disappearingCars_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// The camera frames a joining police car once it comes into the picture.
class MotionAppearingCameraTargetSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit MotionAppearingCameraTargetSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;
};

// A joining police car that has reached its cell races like the others.
class MotionAppearingRemoveSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit MotionAppearingRemoveSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;
};

// A car's view follows the car.
class MotionCarPositionSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    MotionCarPositionSystem(Contexts& contexts, IViewService& views);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    IViewService& views_;
};

}  // namespace game
