#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/abilities/create_ability_system.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityContext;
class AbilityResultService;
class AbsorbingTurboAbilityInfo;
class CardContext;
class CardEntity;
class CarsAbilityService;
class CarsMotionService;
class EnergySpeedUpAbilityInfo;
class ITimeService;
class MotionEntity;
class OverdriveAbilityInfo;
class PerkEntity;
class QuickRepairAbilityInfo;
class RegenerationAbilityInfo;
class Services;
class SoundService;
class TurboAbilityInfo;

// What the boost kinds share: the car's perks, its emitters and the sounds of its abilities.
struct BoostTools {
    BoostTools(Contexts& contexts, Services& services);

    AbilityContext& abilities;
    CarsAbilityService& carsAbility;
    CarsMotionService& motion;
    SoundService& sound;
    engine::ecs::Group<PerkEntity>& perks;
};

// A turbo pushes its car along the level's speed curve, with a flame on the exhaust and a trail behind the car.
class CreateTurboSystem final : public CreateAbilitySystemOf<TurboAbilityInfo> {
public:
    CreateTurboSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const TurboAbilityInfo& info) override;

private:
    BoostTools tools_;
};

// A turbo flame whose time is over is left where the car was, to fade there.
class TurboTrailDetachSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit TurboTrailDetachSystem(Contexts& contexts);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> flames) override;
};

// An absorbing turbo takes a share of every hit on its car for a while, and turns each damaging hit into a burst.
class CreateAbsorbingTurboSystem final : public CreateAbilitySystemOf<AbsorbingTurboAbilityInfo> {
public:
    CreateAbsorbingTurboSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const AbsorbingTurboAbilityInfo& info) override;

private:
    BoostTools tools_;
};

// Each damaging hit on a car with an absorbing turbo gives it a burst of speed that the attacking card chooses, and
// is reported as blocked by the turbo.
class AbsorbingTurboApplySpeedSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    AbsorbingTurboApplySpeedSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> results) override;

private:
    BoostTools tools_;
    AbilityResultService& results_;
    engine::ecs::Group<AbilityEntity>& turbos_;
    engine::ecs::Group<MotionEntity>& bursts_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// An energy speed-up refills its car's energy while it lasts; with its perk it also readies the car's other cards.
class CreateEnergySpeedUpSystem final : public CreateAbilitySystemOf<EnergySpeedUpAbilityInfo> {
public:
    CreateEnergySpeedUpSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const EnergySpeedUpAbilityInfo& info) override;

private:
    BoostTools tools_;
    engine::ecs::Group<CardEntity>& coolingCards_;
    std::vector<engine::ecs::Ref<CardEntity>> cards_;
};

// The refill itself, at the card's rate and the element's time scale; the car's energy step clamps it.
class EnergySpeedUpSystem final : public engine::ecs::System {
public:
    EnergySpeedUpSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& speedUps_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// An overdrive pushes its car along a normalised curve and lowers the damage it takes while it lasts.
class CreateOverdriveSystem final : public CreateAbilitySystemOf<OverdriveAbilityInfo> {
public:
    CreateOverdriveSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const OverdriveAbilityInfo& info) override;

private:
    BoostTools tools_;
};

// An overdrive that ends gives its car back the resistance it took away.
class OverdriveDestroyDamageResistanceSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit OverdriveDestroyDamageResistanceSystem(Contexts& contexts);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> overdrives) override;
};

// A regeneration heals its car while it lasts, at the price of a change of speed for the same time.
class CreateRegenerationSystem final : public CreateAbilitySystemOf<RegenerationAbilityInfo> {
public:
    CreateRegenerationSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const RegenerationAbilityInfo& info) override;

private:
    BoostTools tools_;
};

// The regeneration's healing of each frame; its perk heals faster.
class RegenerationElementSystems final : public Feature {
public:
    RegenerationElementSystems(Contexts& contexts, Services& services);
};

// A quick repair heals its car at once.
class CreateQuickRepairSystem final : public CreateAbilitySystemOf<QuickRepairAbilityInfo> {
public:
    CreateQuickRepairSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const QuickRepairAbilityInfo& info) override;

private:
    BoostTools tools_;
};

}  // namespace game
