#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/abilities/create_ability_system.h"
#include "game/abilities/missiles/missile_tools.h"

namespace game {

class AirStrikeAbilityInfo;
class AtomicRocketAbilityInfo;
class BeaconAbilityInfo;
class ClusterBombAbilityInfo;
class FrozenRocketAbilityInfo;
class GrenadeAbilityInfo;
class RocketAbilityInfo;
class RocketSwarmAbilityInfo;
class SmartRocketAbilityInfo;

// The rocket card fires one homing rocket at the nearest car ahead, or two at two cars with the extra-rocket perk.
class CreateRocketSystem final : public CreateAbilitySystemOf<RocketAbilityInfo> {
public:
    CreateRocketSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const RocketAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The smart rocket climbs above the view, hovers and drops onto the leading car.
class CreateSmartRocketSystem final : public CreateAbilitySystemOf<SmartRocketAbilityInfo> {
public:
    CreateSmartRocketSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const SmartRocketAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The rocket swarm sends a volley of small rockets at every car it may aim at, each on a slightly random arc.
class CreateRocketSwarmSystem final : public CreateAbilitySystemOf<RocketSwarmAbilityInfo> {
public:
    CreateRocketSwarmSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const RocketSwarmAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The atomic rocket climbs like the smart one, marks the ground under the leader and falls on the mark.
class CreateAtomicRocketSystem final : public CreateAbilitySystemOf<AtomicRocketAbilityInfo> {
public:
    CreateAtomicRocketSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const AtomicRocketAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The frozen rocket flies like the plain one; its hit freezes the target's cards.
class CreateFrozenRocketSystem final : public CreateAbilitySystemOf<FrozenRocketAbilityInfo> {
public:
    CreateFrozenRocketSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const FrozenRocketAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The air strike marks a row of road points ahead of its car and, after a delay, calls a rocket down on each.
class CreateAirStrikeSystem final : public CreateAbilitySystemOf<AirStrikeAbilityInfo> {
public:
    CreateAirStrikeSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const AirStrikeAbilityInfo& info) override;
    void AfterPreparations() override;

private:
    MissileTools tools_;
    bool called_ = false;
};

// The grenade and the cluster bomb start a volley of throws at the nearest car ahead.
class CreateGrenadeVolleySystem final : public CreateAbilitySystemOf<GrenadeAbilityInfo> {
public:
    CreateGrenadeVolleySystem(Contexts& contexts, Services& services, CardType card);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const GrenadeAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The beacon homes onto the nearest car ahead to mark it for everyone else's missiles.
class CreateBeaconSystem final : public CreateAbilitySystemOf<BeaconAbilityInfo> {
public:
    CreateBeaconSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& shooter, const BeaconAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// A beacon that ends blows up where it sticks.
class BeaconDestroyVfxSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    BeaconDestroyVfxSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> beacons) override;

private:
    AbilityContext& abilities_;
    SoundService& sound_;
};

}  // namespace game
