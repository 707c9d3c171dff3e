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
class MotionEntity;
class RankService;

// The row of cells in which the cars hold their places: laid out when the first car of a race gets its name, and
// each named car put into a free cell, the rearmost one unless the race's rules or a tutorial say otherwise.
class MotionCellsCreateReactiveSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    MotionCellsCreateReactiveSystem(Contexts& contexts, CarsMotionService& motion, const RankService& rank);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    void CreateRow();
    MotionEntity& ChooseCell(const CarEntity& car);

    Contexts& contexts_;
    CarsMotionService& motion_;
    const RankService& rank_;
    engine::ecs::Group<CarEntity>& idlePlayers_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
};

// Overtaking: a car that drives into a held cell sends the holder one cell the other way, and a car that glides into
// a held cell pushes the holder on, or turns back itself at an end of the row.
class MotionCellsExchangeSystem final : public engine::ecs::System {
public:
    MotionCellsExchangeSystem(Contexts& contexts, CarsMotionService& motion);
    void Execute() override;

private:
    void ExchangeByMovingCars();
    void ExchangeBySnappingCars();

    CarsMotionService& motion_;
    engine::ecs::Group<CarEntity>& movingCars_;
    engine::ecs::Group<CarEntity>& snappingCars_;
    engine::ecs::Group<CarEntity>& occupants_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
    std::vector<engine::ecs::Ref<CarEntity>> occupantsBuffer_;
};

// A car that runs past either end of the row gets a new cell there, one a step, up to the row's largest size.
class MotionCellsExpandSystem final : public engine::ecs::System {
public:
    MotionCellsExpandSystem(Contexts& contexts, CarsMotionService& motion);
    void Execute() override;

private:
    CarsMotionService& motion_;
    engine::ecs::Group<CarEntity>& racingCars_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// Ends of the row that no car needs any more go again, down to the start row's size.
class MotionCellsReduceSystem final : public engine::ecs::System {
public:
    MotionCellsReduceSystem(Contexts& contexts, CarsMotionService& motion);
    void Execute() override;

private:
    bool AnyCarIn(std::span<const engine::ecs::Ref<MotionEntity>> endCells) const;

    CarsMotionService& motion_;
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
    mutable std::vector<engine::ecs::Ref<CarEntity>> carsBuffer_;
};

// The row ends with the race.
class MotionCellsDestroySystem final : public engine::ecs::System {
public:
    explicit MotionCellsDestroySystem(CarsMotionService& motion) : motion_(motion) {}
    void TearDown() override;

private:
    CarsMotionService& motion_;
    std::vector<engine::ecs::Ref<MotionEntity>> cells_;
};

}  // namespace game
