#include "game/abilities/car_abilities_systems.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_end_systems.h"
#include "game/abilities/ability_frame_systems.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/body/evasion_systems.h"
#include "game/abilities/boosts/boost_systems.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/gadgets/drone_systems.h"
#include "game/abilities/gadgets/harpoon_systems.h"
#include "game/abilities/missiles/create_missile_systems.h"
#include "game/abilities/missiles/missile_element_systems.h"
#include "game/abilities/missiles/rocket_systems.h"
#include "game/abilities/moves/move_systems.h"
#include "game/abilities/shields/shield_systems.h"
#include "game/abilities/sprays/spray_systems.h"
#include "game/abilities/strikes/strike_systems.h"
#include "game/abilities/trajectories/ability_trajectory_systems.h"
#include "game/abilities/traps/trap_systems.h"
#include "game/core/services.h"
#include "game/core/sound/sound_hook_systems.h"
#include "game/core/utilities/layer_manager.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/scenario/scenario_systems.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// How long a muzzle flash shows at the gun.
constexpr float kShotEffectSeconds = 1.5f;
// An arming trap lies this far behind its car, on the ground that a ray this long finds below.
constexpr float kTrapBehindCar = 2.5f;
constexpr float kTrapGroundRay = 10;

const Matcher& FiredElement() {
    static const Matcher matcher = Matcher::AnyOf({AbilityFamily::Rockets(), AbilityFamily::Grenades(),
                                                   AbilityMatcher::HarpoonElement(), AbilityMatcher::BeaconElement()});
    return matcher;
}

// Every element that leaves a car's gun shows its own flash there: a volley of five shows five.
class ShotEffectByCardSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    ShotEffectByCardSystem(Contexts& contexts, CarsAbilityService& carsAbility)
        : ReactiveSystem(contexts.ability->CreateCollector({{&FiredElement(), GroupEvent::Added}})),
          abilities_(*contexts.ability),
          carsAbility_(carsAbility) {}

protected:
    bool Filter(AbilityEntity& entity) override { return FiredElement().Matches(entity); }

    void Execute(std::span<const Ref<AbilityEntity>> elements) override {
        for (const Ref<AbilityEntity>& element : elements) {
            if (!element->hasHandler() || !element->handler().value || !element->hasCard()) continue;
            const std::optional<AbilityVfxType> flash = FlashOf(*element);
            if (!flash) continue;
            CreateAbilityEffect(abilities_, AbilityEffectPath(*flash),
                                AbilityPlaces::AppearRoot(carsAbility_, *element->handler().value, EmitterType::Gun,
                                                          element->card().type),
                                kShotEffectSeconds);
        }
    }

private:
    static std::optional<AbilityVfxType> FlashOf(const AbilityEntity& element) {
        if (element.isAtomicRocketElement()) return AbilityVfxType::AtomicRocketShot;
        if (AbilityFamily::IsRocket(element) || AbilityFamily::IsGrenade(element)) return AbilityVfxType::DamageEmitter;
        if (element.isHarpoonElement()) return AbilityVfxType::HarpoonShot;
        if (element.isBeaconElement()) return AbilityVfxType::BeaconShot;
        return std::nullopt;
    }

    AbilityContext& abilities_;
    CarsAbilityService& carsAbility_;
};

// A mine or spikes still arming lies behind its car on the ground below, every frame, until it is armed. Behind the
// car's body, that is, which the player sees and which the other cars run into: a bump or a hit rolls the body back
// from the car's place in the row, and a trap laid behind that place would show on the road ahead of the car's nose.
class AbilityBlinksFollowCarSystem final : public engine::ecs::System {
public:
    explicit AbilityBlinksFollowCarSystem(Contexts& contexts)
        : traps_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::ElementBlink(), AbilityMatcher::Handler()})
                  .WithAnyOf({AbilityMatcher::MineElement(), AbilityMatcher::SpikesElement()}))) {}

    void Execute() override {
        if (traps_.count() == 0) return;
        for (const Ref<AbilityEntity>& trap : traps_.GetEntities(buffer_)) {
            const CarEntity* car = trap->handler().value.get();
            if (car == nullptr || !car->hasPosition()) continue;
            const engine::Vec3 position = car->position().value;
            const float bodyX = car->hasBodyPosition() && car->bodyPosition().value
                                    ? car->bodyPosition().value->GetRoot().position().x
                                    : position.x;
            const float x = bodyX - kTrapBehindCar;
            trap->ReplacePosition({x, GroundBelow({x, position.y}), position.z});
        }
    }

private:
    // The height of the ground under a point; 0 where the ray finds none.
    static float GroundBelow(engine::Vec2 from) {
        const engine::Node* root = AbilityPlaces::RaceRoot();
        if (root == nullptr) return 0;
        const auto hit =
            engine::PhysicsWorld::Of(root->world())
                .Raycast(from, {0, -1}, kTrapGroundRay, LayerManager::GroundMask() | LayerManager::GroundObstacle());
        return hit ? hit->point.y : 0.0f;
    }

    engine::ecs::Group<AbilityEntity>& traps_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

const Matcher& MovedCar() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::Position()});
    return matcher;
}

// The enemy rocket aims that are placed on the player follow the player's body whenever the car moves. Once the
// player's race is over they go: a rocket still on its way flies on, but nothing is left to warn of behind the result.
class TargetWatchingPlayerCarSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit TargetWatchingPlayerCarSystem(Contexts& contexts)
        : ReactiveSystem(contexts.car->CreateCollector({{&MovedCar(), GroupEvent::Added}})),
          aims_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Position(), AbilityMatcher::EnemyAim()}))) {}

protected:
    bool Filter(CarEntity& entity) override {
        return aims_.count() > 0 && entity.isPlayer() && entity.hasPosition() && entity.hasBodyRotationRoot() &&
               entity.hasBodyPosition() && entity.bodyPosition().value;
    }

    void Execute(std::span<const Ref<CarEntity>> cars) override {
        const CarEntity& player = *cars.front();
        const engine::Vec3 body = player.bodyPosition().value->GetRoot().position();
        for (const Ref<AbilityEntity>& aim : aims_.GetEntities(buffer_)) {
            if (player.isFinished()) {
                aim->isDestroyed(true);
            } else {
                aim->ReplacePosition(body);
            }
        }
    }

private:
    engine::ecs::Group<AbilityEntity>& aims_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

}  // namespace

// The create systems stand in the order of their cards' families; each family adds its own at its place:
// CreateAbsorbingShieldSystem, CreateAbsorbingTurboSystem, AbsorbingTurboApplySpeedSystem, CreateBeaconSystem,
// CreateFlashSystem, TurboTrailDetachSystem, CreateTurboSystem, CreateTurboSlamSystem, CreateSlowdownSystem,
// CreateFrozenRocketSystem, CreateRocketSystem, CreateMineSystem, CreateRocketSwarmSystem, CreateSpikesSystem,
// CreateShieldSystem, CreateHealingShieldSystem, CreateOverdriveSystem, CreateAirStrikeSystem,
// CreateShockBulletSystem, CreateShockSystem, CreateRegenerationSystem, CreateSelfDestructionSystem, CreateEmpSystem,
// CreateFlamethrowerSystem, CreateDroneSystem, CreateSmartRocketSystem, CreateAtomicRocketSystem, HarpoonSystems,
// CreateRollSystem, CreateBoomJumpSystem, CreateEnergySpeedUpSystem, CreateClusterBombSystem, CreateGrenadeSystem,
// CreateQuickRepairSystem, CreateChainStrikeSystem, CreateOverchargedShieldSystem, CreateGhostSystem,
// GhostTimeRemovedSystem, ShotEffectByCardSystem, RollGroundHitSystem, OverdriveDestroyDamageResistanceSystem,
// AbilityBlinksFollowCarSystem. The beacon's blast stands later in the car feature, after the destroy cascades.
CarAbilitiesSystems::CarAbilitiesSystems(Contexts& contexts, Services& services) : Feature("CarAbilitiesSystems") {
    Add<CreateAbsorbingShieldSystem>(contexts, services);
    Add<CreateAbsorbingTurboSystem>(contexts, services);
    Add<AbsorbingTurboApplySpeedSystem>(contexts, services);
    Add<CreateBeaconSystem>(contexts, services);
    Add<CreateFlashSystem>(contexts, services);
    Add<TurboTrailDetachSystem>(contexts);
    Add<CreateTurboSystem>(contexts, services);
    Add<CreateTurboSlamSystem>(contexts, services);
    Add<CreateSlowdownSystem>(contexts, services);
    Add<CreateFrozenRocketSystem>(contexts, services);
    Add<CreateRocketSystem>(contexts, services);
    Add<CreateMineSystem>(contexts, services);
    Add<CreateRocketSwarmSystem>(contexts, services);
    Add<CreateSpikesSystem>(contexts, services);
    Add<CreateShieldSystem>(contexts, services);
    Add<CreateHealingShieldSystem>(contexts, services);
    Add<CreateOverdriveSystem>(contexts, services);
    Add<CreateAirStrikeSystem>(contexts, services);
    Add<CreateShockBulletSystem>(contexts, services);
    Add<CreateShockSystem>(contexts, services);
    Add<CreateRegenerationSystem>(contexts, services);
    Add<CreateSelfDestructionSystem>(contexts, services);
    Add<CreateEmpSystem>(contexts, services);
    Add<CreateFlamethrowerSystem>(contexts, services);
    Add<CreateDroneSystem>(contexts, services);
    Add<CreateSmartRocketSystem>(contexts, services);
    Add<CreateAtomicRocketSystem>(contexts, services);
    Add<HarpoonSystems>(contexts, services);
    Add<CreateRollSystem>(contexts, services);
    Add<CreateBoomJumpSystem>(contexts, services);
    Add<CreateEnergySpeedUpSystem>(contexts, services);
    Add<CreateGrenadeVolleySystem>(contexts, services, CardType::ClusterBomb);
    Add<CreateGrenadeVolleySystem>(contexts, services, CardType::Grenade);
    Add<CreateQuickRepairSystem>(contexts, services);
    Add<CreateChainStrikeSystem>(contexts, services);
    Add<CreateOverchargedShieldSystem>(contexts, services);
    Add<CreateGhostSystem>(contexts, services);
    Add<GhostTimeRemovedSystem>(contexts, services);
    Add<ShotEffectByCardSystem>(contexts, *services.carsAbilityService());
    Add<RollGroundHitSystem>(contexts);
    Add<OverdriveDestroyDamageResistanceSystem>(contexts);
    Add<AbilityBlinksFollowCarSystem>(contexts);
}

namespace {

// The elements' own systems, in the order of their kinds: RegenerationElementSystems, FlamethrowerElementSystems,
// DroneElementSystems, AtomicRocketElementSystems, FrozenRocketElementSystems, BeaconHitSystem, EnergySpeedUpSystem,
// the grenade and air-strike systems, then the clock of elements and traps, then the chain strike and the
// overcharged shield.
class AbilityElementSystems final : public Feature {
public:
    AbilityElementSystems(Contexts& contexts, Services& services) : Feature("AbilityElementSystems") {
        ITimeService& time = *services.timeService();
        Add<RegenerationElementSystems>(contexts, services);
        Add<FlamethrowerElementSystems>(contexts, services);
        Add<DroneElementSystems>(contexts, services);
        Add<AtomicRocketElementSystems>(contexts, services);
        Add<FrozenRocketElementSystems>(contexts, services);
        Add<BeaconHitSystem>(contexts, services);
        Add<EnergySpeedUpSystem>(contexts, time);
        Add<GrenadeAndAirStrikeSystems>(contexts, services);
        Add<ReduceElementTimeSystem>(contexts, time);
        Add<ReduceBlinkTimeSystem>(contexts, time);
        Add<ChainStrikeHitAtTargetSystem>(contexts, services);
        Add<ChainStrikeTargetSearchSystem>(contexts, services);
        Add<OverchargedShieldSystems>(contexts, services);
    }
};

// An EMP's and a self-destruction's warning before they go off.
class AbilityPreparationSystems final : public Feature {
public:
    AbilityPreparationSystems(Contexts& contexts, Services& services) : Feature("AbilityPreparationSystems") {
        Add<ReducePreparationExplosionTimeSystem>(contexts, *services.timeService());
        Add<PreparationShockSystem>(contexts, services);
        Add<PreparationSelfDestructionSystem>(contexts);
        Add<PreparationEmpSystem>(contexts);
        Add<CreatePreparationExplosionSystem>(contexts);
    }
};

}  // namespace

// In order: the elements' systems, the rockets' (AbilityRocketSystems), the shields' damage flashes and ends, the
// preparations, the one-frame results, the race's end, the script's turbo waits, the trajectories, the sounds, the
// match's card counts and the emission times.
AbilitySystems::AbilitySystems(Contexts& contexts, Services& services) : Feature("AbilitySystems") {
    Add<AbilityElementSystems>(contexts, services);
    Add<AbilityRocketSystems>(contexts, services);
    Add<ShieldSystems>(contexts, services);
    Add<AbilityPreparationSystems>(contexts, services);
    Add<DestroyAbilityResultSystem>(contexts);
    Add<TearDownAbilitySystem>(contexts);
    Add(CreateTurboFinishAwaitSystem(contexts));
    Add<AbilityTrajectorySystems>(contexts, services);
    Add<AbilityPreparationSoundSystem>(contexts, *services.soundService());
    Add<CheckDestroyAbilityHandlerSoundsSystem>(contexts, *services.soundService());
    Add<AbilityRemoveSoundsSystems>(contexts, *services.soundService());
    Add<IncreaseCardsInMatchUsedSystem>(contexts);
    Add<CreateTutorialAbilitiesSystem>(contexts, *services.analyticsService());
    Add<EmitDurationSystem>(contexts, *services.timeService());
}

std::unique_ptr<engine::ecs::System> CreateTargetWatchingPlayerCarSystem(Contexts& contexts) {
    return std::make_unique<TargetWatchingPlayerCarSystem>(contexts);
}

}  // namespace game
