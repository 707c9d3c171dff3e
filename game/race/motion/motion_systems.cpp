/*
 * Builds the race's motion feature by adding its systems in the order a step needs them: cars and
 * cells are made, states and speeds settled, relative positions moved and corrected, and then
 * world positions, places and views derived from them. Moving a line here changes which step a
 * system's result is seen in.
 */
#include "game/race/motion/motion_systems.h"

#include "game/chance/game_random.h"
#include "game/core/services.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/motion.h"
#include "game/race/bots/bot_names.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_creation_systems.h"
#include "game/race/cars/destroyed_car_systems.h"
#include "game/race/location/pursuit_car_systems.h"
#include "game/race/motion/body_effector_systems.h"
#include "game/race/motion/motion_cells_systems.h"
#include "game/race/motion/motion_state_systems.h"
#include "game/race/motion/motion_world_systems.h"
#include "game/race/motion/wind_systems.h"

namespace game {

MotionSystems::MotionSystems(Contexts& contexts, Services& services) : Feature("MotionSystems") {
    // The services are dereferenced while the feature is built, so they must exist by then, and
    // systems that keep references need them to outlive the feature.
    CarsMotionService& motion = *services.carsMotionService();
    const ITimeService& time = *services.timeService();
    Add<CarStartInitializeSystem>(contexts, *services.soundService(), *services.accountService(),
                                  std::make_unique<BotNamesContainer>(), GameRandom::Get());
    Add<ReduceCarTimeSystem>(contexts, time);
    Add<CreateCarReactiveSystem>(contexts, *services.prefsService());
    Add<MotionCellsCreateReactiveSystem>(contexts, motion, *services.rankService());
    Add<PursuitCopAppearingSetSystem>(contexts);
    Add<MotionAppearingPlaceSystem>(contexts);
    Add<MotionAppearingMoveSystem>(contexts, motion);
    Add<MotionDisappearingMoveSystem>(contexts);
    Add<MotionAppearingCameraTargetSystem>(contexts);
    // Runs ahead of the speed sum, so a leaving car is not pushed by its old effects in this step.
    Add<MotionSpeedEffectorsDisappearingDestroySystem>(contexts);
    // A gust joins the speed sum of the step it starts in.
    Add<WindGustSystem>(contexts, motion, time);
    Add<MotionSpeedEffectorsUpdateSystem>(contexts, time);
    Add<MotionIdleSystem>(contexts, time);
    Add<MotionMovingSystem>(contexts, time);
    Add<MotionSnappingPointSystem>(contexts, motion, time);
    Add<MotionCellsExchangeSystem>(contexts, motion);
    // A car released by the speed sum gets its point here, after the snapping system has run, so
    // its glide begins in the next step.
    Add<MotionMovingToSnappingPointSystem>(contexts, motion);
    Add<MotionCellsReduceSystem>(contexts, motion);
    Add<MotionCellsExpandSystem>(contexts, motion);
    // Corrects relative positions before MotionWorldUpdateSystem turns them into world positions;
    // placed later, the overshoot would be visible for a step.
    Add<MotionEdgeDampingSystem>(contexts, motion, time);
    Add<CarKilledPositionUpdateSystem>(contexts);
    Add<CarKilledDestroySystem>(contexts);
    Add<MotionWorldUpdateSystem>(contexts, motion, time);
    Add<BodyEffectorsLimitSystem>(contexts);
    Add<BodyEffectorsStartSystem>(contexts);
    Add<BodyEffectorsUpdateSystem>(contexts, time);
    Add<CarsCullingUpdateSystem>(contexts, services.cameraService()->cullingController());
    // Comes after the snapping system, which reports arrival, and before the ranking, so a car
    // that has just joined gets a place in the same step.
    Add<MotionAppearingRemoveSystem>(contexts);
    Add<PursuitCopDisappearingDestroySystem>(contexts);
    Add<MotionPlaceUpdateSystem>(contexts);
    Add<PursuitEnergyBoostSystem>(contexts);
    Add<MotionCellsDestroySystem>(motion);
    Add<MotionCarPositionSystem>(contexts, *services.viewService());
    Add<RemoveAbilityTrailsByMotionEdgeSystem>(contexts, *services.abilityQueries());
}

}  // namespace game
