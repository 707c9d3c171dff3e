#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/model/feature.h"

namespace game {

// The atomic rocket at the top of its climb marks the ground under its target and then falls on the mark.
class AtomicRocketElementSystems final : public Feature {
public:
    AtomicRocketElementSystems(Contexts& contexts, Services& services);
};

// The frozen rocket's hit freezes its target's cards and covers the car with ice.
class FrozenRocketElementSystems final : public Feature {
public:
    FrozenRocketElementSystems(Contexts& contexts, Services& services);
};

// A beacon that reaches its car sticks there for its time, marking the car for everyone else's missiles.
class BeaconHitSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    BeaconHitSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> beacons) override;

private:
    MissileTools tools_;
};

// The throws of grenade and cluster-bomb volleys, their grenades' landing points on the scrolling road and their
// landings; then the air strikes' marks on the road and their rockets' arrival on them.
class GrenadeAndAirStrikeSystems final : public Feature {
public:
    GrenadeAndAirStrikeSystems(Contexts& contexts, Services& services);
};

}  // namespace game
