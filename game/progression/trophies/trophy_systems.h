#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// The trophies, in every game state: it makes one trophy for each line at start, counts what happens into their
// saved progress (wins and streaks, bosses beaten, leagues reached, pursuit waves, last places, rockets),
// notes the progress each had when a race began, and finishes a trophy whose target is reached.
class TrophySystems final : public Feature {
public:
    TrophySystems(Contexts& contexts, Services& services);
};

// The counters that the race's own features run, since what they read lasts only for the step it happens in: the
// cards the player plays, the energy the player spends, the damage the player's shields absorb, the health regained,
// the damage taken, the rivals the player destroys and the player's cards that hit.
std::unique_ptr<engine::ecs::System> CreateAbilityUseTrophyUpdateSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateEnergyUseTrophyUpdateSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateAbsorbDamageTrophyUpdateSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateHealingTrophyUpdateSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateGetDamageTrophyUpdateSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateKillTrophyUpdateSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateAbilitySuccessTrophyUpdateSystem(Contexts& contexts, Services& services);

}  // namespace game
