/*
 * Builds a small race whose motion can be stepped by hand and read back cell by cell. The
 * constructor fills the car model and the race entity, then adds the systems and activates them,
 * so that cars made afterwards are noticed. A test creates a car, calls Step() to have it placed,
 * and then reads its cell or its x. The model, the clock and the contexts are shared by reference
 * with the systems, so a change a test makes to them counts from the next step.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/systems.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/motion.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/motion/motion_cells_systems.h"
#include "game/race/motion/motion_state_systems.h"
#include "game/race/motion/motion_world_systems.h"
#include "game/storage/rank_service.h"
#include "game/types/game_mode.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace testsupport {

// A race's row and motion over the shipped content, with a row of its own tuning: four cells of 10 m that grow to
// six, and cars of one model that glide at 10 m/s and idle still at the middle of their cells. Step() runs the motion
// systems in the race's order at the step length in `time_`.
class MotionTest : public ShippedContentTest {
protected:
    // The data is a function's static, so the pointer stays valid for every service that is given
    // this function.
    static const game::CarsMotionData* Tuning() {
        static const game::CarsMotionData tuning = [] {
            game::CarsMotionData data;
            data.StartCellsCount = 4;
            data.MaxCellsCount = 6;
            data.CellSizeMeters = 10;
            data.SafeBufferSize = 1;
            data.WorldSpeed = 20;
            data.WorldDepth = 30;
            return data;
        }();
        return &tuning;
    }

    MotionTest() {
        RegisterRaceContentTypes();
        model_.Motion.snappingToPointModulo = 10;
        model_.Motion.idleNoiseOctaves = 1;
        // A constant curve of 1 leaves cars beyond the row's ends undamped; a test that wants them
        // held on the edge sets it to 0.
        model_.Motion.edgeDampingCurve = engine::AnimationCurve::Constant(0, 1, 1);
        race_.isActiveRace(true);
        race_.AddCarsCount(4);
        race_.AddGameMode(game::GameMode::Online);
        time_.delta = 1.0f / 60;
        // The order matters. New cars get their cells before anything moves them, effects are
        // summed before the moving system uses the speed, and places come after the world update,
        // which rewrites the world positions they are ranked by.
        systems_.Add<game::MotionCellsCreateReactiveSystem>(contexts_, motion_, rank_);
        systems_.Add<game::MotionSpeedEffectorsDisappearingDestroySystem>(contexts_);
        systems_.Add<game::MotionSpeedEffectorsUpdateSystem>(contexts_, time_);
        systems_.Add<game::MotionIdleSystem>(contexts_, time_);
        systems_.Add<game::MotionMovingSystem>(contexts_, time_);
        systems_.Add<game::MotionSnappingPointSystem>(contexts_, motion_, time_);
        systems_.Add<game::MotionCellsExchangeSystem>(contexts_, motion_);
        systems_.Add<game::MotionMovingToSnappingPointSystem>(contexts_, motion_);
        systems_.Add<game::MotionCellsReduceSystem>(contexts_, motion_);
        systems_.Add<game::MotionCellsExpandSystem>(contexts_, motion_);
        systems_.Add<game::MotionEdgeDampingSystem>(contexts_, motion_, time_);
        systems_.Add<game::MotionWorldUpdateSystem>(contexts_, motion_, time_);
        systems_.Add<game::MotionAppearingRemoveSystem>(contexts_);
        systems_.Add<game::MotionPlaceUpdateSystem>(contexts_);
        systems_.Initialize();
        systems_.ActivateReactiveSystems();
    }
    // The systems are torn down while the contexts and services they refer to still exist.
    ~MotionTest() override {
        systems_.TearDown();
        systems_.DeactivateReactiveSystems();
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            systems_.Execute();
            systems_.Cleanup();
        }
    }

    // A named car, placed in the row by the next step.
    game::CarEntity& Car(bool player = false) {
        game::CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(game::CarType::MonsterTruck, &model_, nullptr);
        if (player) car.isPlayer(true);
        // The player flag is set before the name, so a car that has its name already counts as the
        // player's.
        car.AddName(player ? "YOU" : "BOT");
        return car;
    }

    // A snapshot of the row: after a step that grows or shrinks it, the list has to be fetched
    // again.
    std::vector<engine::ecs::Ref<game::MotionEntity>> Cells() {
        std::vector<engine::ecs::Ref<game::MotionEntity>> cells;
        motion_.cells().GetEntities(cells);
        return cells;
    }
    // The index must exist in the current row, because the lookup gives nullptr for any other and
    // the result is dereferenced here.
    game::MotionEntity& CellAt(int idx) { return *game::CarsMotionService::GetCellWithIdx(Cells(), idx); }
    // The chain index of the cell that holds the car at rest.
    int CellOf(const game::CarEntity& car) {
        for (const auto& cell : Cells()) {
            if (game::CarsMotionService::IsCellBoundWithCar(*cell, car))
                return game::CarsMotionService::GetCellIdx(*cell);
        }
        // No cell is bound to the car, so a wrong state shows up as -1 in a comparison.
        return -1;
    }
    // Measured within the row, not along the track, and available only once the car has been
    // placed.
    float X(const game::CarEntity& car) const { return car.relativePosition().value.x; }

    game::CarData model_;
    StepTime time_;
    game::GameEntity& race_ = contexts_.game->CreateEntity();
    game::RankService rank_{contexts_, prefs_};
    game::CarsMotionService motion_{contexts_, &Tuning};
    // Declared last and so destroyed first, before the clock and the motion service that its
    // systems use.
    engine::ecs::Systems systems_;
};

}  // namespace testsupport
