#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/race/cars/car_health_systems.h"

namespace game {

class ChainStrikeAbilityInfo;
class EmpAbilityInfo;
class Services;
class ShockAbilityInfo;

// A shock picks the leading car it may attack as soon as it is played and marks it while the card charges; with the
// perk that shocks every enemy, each gets a charge of its own.
class PreparationShockSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    PreparationShockSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> preparations) override;

private:
    MissileTools tools_;
};

// A charged shock sends its bolt straight at the marked car, and the mark rides with the bolt.
class CreateShockBulletSystem final : public CreateAbilitySystemOf<ShockAbilityInfo> {
public:
    CreateShockBulletSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Create(AbilityEntity& preparation, CarEntity& owner, const ShockAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// A bolt that arrives shocks its car: the car is slowed and crackles for the card's time, unless a full block or its
// perk turns the shock away; a new shock replaces the car's running one.
class CreateShockSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    CreateShockSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> bullets) override;

private:
    MissileTools tools_;
    DamageBlockers blockers_;
    engine::ecs::Group<AbilityEntity>& shocks_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// While an EMP charges, its car shows the charge and, shortly before the end, the warning burst.
class PreparationEmpSystem final : public PreparationCompanionSystem {
public:
    explicit PreparationEmpSystem(Contexts& contexts);

private:
    std::optional<float> WarningSeconds(int level) const override;
};

// A charged EMP sends a pulse about its car that switches off every ability of the listed cards inside it, whoever
// owns it: shields and flames go out, missiles and traps go off where they are, drones sink, pushes and trails end,
// and every pending use of a listed card in the race is cancelled.
class CreateEmpSystem final : public CreateAbilitySystemOf<EmpAbilityInfo> {
public:
    CreateEmpSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const EmpAbilityInfo& info) override;

private:
    void SwitchOff(const AbilityCastDef& found);

    MissileTools tools_;
    engine::ecs::Group<AbilityEntity>& trails_;
    engine::ecs::Group<MotionEntity>& speedEffectors_;
    AbilityCasts casts_;
    std::vector<engine::ecs::Ref<AbilityEntity>> abilityBuffer_;
    std::vector<engine::ecs::Ref<MotionEntity>> motionBuffer_;
};

// A chain strike flies at the nearest car ahead that it may attack, with as many hits as there were such cars.
class CreateChainStrikeSystem final : public CreateAbilitySystemOf<ChainStrikeAbilityInfo> {
public:
    CreateChainStrikeSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const ChainStrikeAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// A chain strike that reaches its car damages it, knocks it back unless it is shielded, marks it as hit and waits,
// unseen, for its next jump.
class ChainStrikeHitAtTargetSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    ChainStrikeHitAtTargetSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> strikes) override;

private:
    MissileTools tools_;
    DamageBlockers blockers_;
};

// When a hit's delay is over the strike jumps to the nearest car about the one it hit that no chain has hit yet, or
// ends; with its perk it may hit an already hit car once more.
class ChainStrikeTargetSearchSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    ChainStrikeTargetSearchSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> records) override;

private:
    bool HitBy(const CarEntity& car, const AbilityEntity* strike) const;

    MissileTools tools_;
    engine::ecs::Group<AbilityEntity>& hits_;
    CarCasts cars_;
    std::vector<engine::ecs::Ref<CarEntity>> candidates_;
};

}  // namespace game
