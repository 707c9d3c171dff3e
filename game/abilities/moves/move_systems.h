#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/abilities/missiles/missile_tools.h"

namespace game {

class BoomJumpAbilityInfo;
class RollAbilityInfo;
class Services;
class TurboSlamAbilityInfo;

// A turbo slam drives its car on the card's speed curve and, while it lasts, makes the car a ram: its slam colliders
// wake, and every other car they touch is hit once, under a burning ram at the nose and streaks behind the car.
class CreateTurboSlamSystem final : public CreateAbilitySystemOf<TurboSlamAbilityInfo> {
public:
    CreateTurboSlamSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const TurboSlamAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// A boom jump throws its car up and forward with a burst of speed, at the price of a share of its own health; its
// perks make it longer and faster, or blast the cars around the take-off.
class CreateBoomJumpSystem final : public CreateAbilitySystemOf<BoomJumpAbilityInfo> {
public:
    CreateBoomJumpSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const BoomJumpAbilityInfo& info) override;

private:
    MissileTools tools_;
    CarCasts cars_;
};

// A roll makes its car leap and roll over in a whirl of wind, and the incoming abilities of the kinds the level names
// lose their aim at it.
class CreateRollSystem final : public CreateAbilitySystemOf<RollAbilityInfo> {
public:
    CreateRollSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const RollAbilityInfo& info) override;

private:
    MissileTools tools_;
    engine::ecs::Group<AbilityEntity>& aimed_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// Where a rolling car lands, dust flies up from the ground under it.
class RollGroundHitSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RollGroundHitSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    AbilityContext& abilities_;
};

}  // namespace game
