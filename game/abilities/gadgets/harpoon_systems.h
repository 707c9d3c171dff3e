#pragma once

#include <memory>

#include "game/abilities/create_ability_system.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class HarpoonAbilityInfo;
class Services;

// A harpoon fires a hook on a rope from its car's gun. The hook flies free; a car it meets is hooked: slowed while
// the harpoon's car is pulled up to it, until the two come level, the rope breaks, the hooked car shakes it off, its
// time runs out or the car is gone. A hook that misses or comes loose is reeled back in and then is gone.
class CreateHarpoonSystem final : public CreateAbilitySystemOf<HarpoonAbilityInfo> {
public:
    CreateHarpoonSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const HarpoonAbilityInfo& info) override;

private:
    MissileTools tools_;
};

// Everything a harpoon does once fired, in order: creation, flight, reel start, coming level or breaking, shaking off,
// a hooked car's turbo towing the harpoon's car, the hook's time and the reel.
class HarpoonSystems final : public Feature {
public:
    HarpoonSystems(Contexts& contexts, Services& services);
};

// A hook whose hooked car is destroyed comes loose where it is and is reeled in; the car feature runs it right after
// the targets of a destroyed car are taken away.
std::unique_ptr<engine::ecs::System> CreateHarpoonReelOnTargetRemovedSystem(Contexts& contexts, Services& services);

}  // namespace game
