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
class MotionEntity;

// A car that starts leaving the race behind the view drops the speed effects that pushed it.
class MotionSpeedEffectorsDisappearingDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit MotionSpeedEffectorsDisappearingDestroySystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<MotionEntity>& effectors_;
    std::vector<engine::ecs::Ref<MotionEntity>> buffer_;
};

// A moving car's speed is summed afresh each step from its live speed effects; a car left with none stops moving.
class MotionSpeedEffectorsUpdateSystem final : public engine::ecs::System {
public:
    MotionSpeedEffectorsUpdateSystem(Contexts& contexts, const ITimeService& time);
    void Execute() override;
    void TearDown() override;

private:
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& movingCars_;
    engine::ecs::Group<MotionEntity>& liveEffectors_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
    std::vector<engine::ecs::Ref<MotionEntity>> effectors_;
};

// A car at rest wanders between the edges of its cell on a smooth noise, so the field never looks parked.
class MotionIdleSystem final : public engine::ecs::System {
public:
    MotionIdleSystem(Contexts& contexts, const ITimeService& time);
    void Execute() override;

private:
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& idleCars_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// A moving car runs along the row at its summed speed.
class MotionMovingSystem final : public engine::ecs::System {
public:
    MotionMovingSystem(Contexts& contexts, const ITimeService& time);
    void Execute() override;

private:
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& movingCars_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// A gliding car travels straight to its point and rests in the cell there once it would pass it.
class MotionSnappingPointSystem final : public engine::ecs::System {
public:
    MotionSnappingPointSystem(Contexts& contexts, CarsMotionService& motion, const ITimeService& time);
    void Execute() override;

private:
    CarsMotionService& motion_;
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& snappingCars_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// A car that stops moving glides to the centre of the cell it stopped in.
class MotionMovingToSnappingPointSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    MotionMovingToSnappingPointSystem(Contexts& contexts, CarsMotionService& motion);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    CarsMotionService& motion_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
};

// A car pushed past an end of the row is held back toward that end by its model's damping curve, until it turns.
class MotionEdgeDampingSystem final : public engine::ecs::System {
public:
    MotionEdgeDampingSystem(Contexts& contexts, CarsMotionService& motion, const ITimeService& time);
    void Execute() override;

private:
    CarsMotionService& motion_;
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& undampedCars_;
    engine::ecs::Group<CarEntity>& dampedCars_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// The speed and body effects on a destroyed car end with it.
class DestroyMotionEffectorsByHandlerSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit DestroyMotionEffectorsByHandlerSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<MotionEntity>& effectors_;
    std::vector<engine::ecs::Ref<MotionEntity>> buffer_;
};

}  // namespace game
