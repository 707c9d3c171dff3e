/*
 * Puts together the systems that act on the race's cars. The constructor does no race work itself:
 * it picks what each system is given from the contexts and services, and the added systems do the
 * rest. Their order matters, as the steps that destroy entities along with a car come before those
 * that react to what was destroyed, and the tear-down of cars and emitters comes near the end.
 * Some systems are built in place by type, others come ready-made from factory functions.
 */
#include "game/app/game_car_systems.h"

#include <memory>

#include "game/abilities/ability_end_systems.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/car_abilities_systems.h"
#include "game/abilities/gadgets/harpoon_systems.h"
#include "game/abilities/missiles/create_missile_systems.h"
#include "game/abilities/shields/shield_systems.h"
#include "game/chance/game_random.h"
#include "game/core/destruction/target_remove_on_destroy_system.h"
#include "game/core/services.h"
#include "game/core/sound/sound_hook_systems.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/emitter.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/model/pursuit.h"
#include "game/progression/missions/missions_systems.h"
#include "game/progression/trophies/trophy_systems.h"
#include "game/race/bots/destroy_bot_system.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_creation_systems.h"
#include "game/race/cars/car_energy_systems.h"
#include "game/race/cars/car_health_systems.h"
#include "game/race/cars/car_physics_systems.h"
#include "game/race/cars/destroyed_car_systems.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/flow/car_finish_systems.h"
#include "game/race/location/pursuit_car_systems.h"
#include "game/race/motion/body_effector_systems.h"
#include "game/race/motion/motion_state_systems.h"

namespace game {

// The camera, ability result, announcer, car motion, time, analytics and sound services must be
// set up before this runs, since the constructor dereferences them.
GameCarSystems::GameCarSystems(Contexts& contexts, Services& services) : Feature("GameCarSystems") {
    // Looked up once, so that creating, scaling and destroying a car's culling below work on one
    // and the same controller.
    CullingController& culling = services.cameraService()->cullingController();
    Add(CreateIncreaseAbilityClassUseSystem(contexts));
    Add(CreateAbilityUseTrophyUpdateSystem(contexts, services));
    Add<CarPhysicsSystems>(contexts, services);
    Add<CarAbilitiesSystems>(contexts, services);
    Add(CreateTargetWatchingPlayerCarSystem(contexts));
    Add<CarEnergySystems>(contexts, services);
    // "Boom" for a rival that the player's own hit brought down.
    auto boom = [&results = *services.abilityResultService(),
                 &announcers = *services.announcerService()](const CarEntity& destroyedCar) {
        // The lambda holds references to both services, so they have to outlive the health systems
        // that receive it. A car that fell to something other than the player gets no
        // announcement.
        if (results.IsCarDestroyedByPlayer(destroyedCar)) announcers.CreateAnnouncer(AnnouncerType::Boom, true, true);
    };
    // The shield step is handed over with its ownership rather than added to this feature, so its
    // place among the health steps is decided inside CarHealthSystems.
    Add<CarHealthSystems>(contexts, services, std::make_unique<ShieldAbsorbSystems>(contexts, services), boom);
    // Explosions and killed-car views draw from the game's own random stream, which GameStart
    // seeds from the run's seed, so a run with the same seed can repeat them.
    Add<CreateCarExplosionSystem>(contexts, GameRandom::Get());
    Add<CreateCarKilledViewSystem>(contexts, GameRandom::Get());
    Add<CreateFinishDataOnCarDestroySystem>(contexts, *services.carsMotionService());
    Add(CreateKillTrophyUpdateSystem(contexts, services));
    Add<CarsCullingCreateSystem>(contexts, culling);
    Add<CarsCullingScaleSystem>(contexts, culling);
    Add<CarsCullingDestroySystem>(contexts, culling);
    Add<CarEmitterShakeSystem>(contexts);
    Add<CheckFinishDuelSystem>(contexts);
    Add<DistanceCountersForCarsSystem>(contexts);
    Add<CounterOnFirstPlaceSystem>(contexts, *services.timeService());
    Add<BossModePlayerDamageResistanceSystem>(contexts);
    // A step that destroys entities along with a car or an ability belongs in this run, above
    // BeaconDestroyVfxSystem: one placed below it would flag a beacon too late for its explosion.
    Add<DestroyAbilityByTargetSystem>(contexts);
    Add<DestroyBotSystem>(contexts);
    Add<DestroyHandledByCarEntitiesSystem>(contexts);
    Add<DestroyHandledByAbilityEntitiesSystem>(contexts);
    Add<HandlerRemoveOnDestroySystem>(contexts);
    Add<TargetRemoveOnDestroySystem>(contexts);
    Add<TriggerAbilityByTargetRemovedSystem>(contexts);
    Add(CreateHarpoonReelOnTargetRemovedSystem(contexts, services));
    // After the cascades, so that a beacon destroyed with the car it marks still blows up: a flagged entity is gone
    // by the next step.
    Add<BeaconDestroyVfxSystem>(contexts, services);
    Add<DestroyMotionEffectorsByHandlerSystem>(contexts);
    Add<BodyEffectorStopSystem>(contexts);
    Add<PursuitNextCopCreateSystem>(contexts);
    Add<PursuitWaveCarsRemainingSystem>(contexts);
    Add<PursuitWaveStopOnPlayerDestroySystem>(contexts, *services.analyticsService());
    Add<PursuitWaveStopSystem>(contexts);
    Add(CreateAbilitySuccessTrophyUpdateSystem(contexts, services));
    Add<TearDownGameCarSystem>(contexts);
    Add<TearDownEmitterSystem>(contexts);
    Add<DestroySoundsHandledByCarSystem>(contexts, *services.soundService());
}

}  // namespace game
