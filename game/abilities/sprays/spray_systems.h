#pragma once

#include "engine/ecs/reactive_system.h"
#include "game/abilities/create_ability_system.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/model/feature.h"
#include "game/race/cars/car_health_systems.h"

namespace game {

class FlamethrowerAbilityInfo;
class ITimeService;
class SelfDestructionAbilityInfo;
class Services;
class SlowdownAbilityInfo;

// A flamethrower lights a jet of fire at its car's gun that burns, for the card's time, every other car in a strip
// ahead of the car.
class CreateFlamethrowerSystem final : public CreateAbilitySystemOf<FlamethrowerAbilityInfo> {
public:
    CreateFlamethrowerSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const FlamethrowerAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The flame's burning of each frame, and its end with the race.
class FlamethrowerElementSystems final : public Feature {
public:
    FlamethrowerElementSystems(Contexts& contexts, Services& services);
};

// While a self-destruction charges, its car shows, shortly before the end, the warning blast.
class PreparationSelfDestructionSystem final : public PreparationCompanionSystem {
public:
    explicit PreparationSelfDestructionSystem(Contexts& contexts);

private:
    std::optional<float> WarningSeconds(int level) const override;
};

// A charged self-destruction blasts every car about its own, itself included: damage, a lift and a spin for each, a
// heavier hit for the others than for itself, and a slowdown of its own car.
class CreateSelfDestructionSystem final : public CreateAbilitySystemOf<SelfDestructionAbilityInfo> {
public:
    CreateSelfDestructionSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const SelfDestructionAbilityInfo& info) override;

private:
    MissileTools tools_;
    Services& services_;
    DamageBlockers blockers_;
};

// A slowdown puts the card's speed curve on its own car.
class CreateSlowdownSystem final : public CreateAbilitySystemOf<SlowdownAbilityInfo> {
public:
    CreateSlowdownSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const SlowdownAbilityInfo& info) override;

private:
    MissileTools tools_;
};

}  // namespace game
