#pragma once

#include "game/abilities/create_ability_system.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/model/feature.h"

namespace game {

class DroneAbilityInfo;
class Services;

// A drone rises from its car, hovers above it for the card's time, picking in range the car its selector prefers and
// firing its bullets at it, then sinks and is gone.
class CreateDroneSystem final : public CreateAbilitySystemOf<DroneAbilityInfo> {
public:
    CreateDroneSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const DroneAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// The drone's clock: its rise, its hover with the choice of its target, and its sinking.
class DroneElementSystems final : public Feature {
public:
    DroneElementSystems(Contexts& contexts, Services& services);
};

}  // namespace game
