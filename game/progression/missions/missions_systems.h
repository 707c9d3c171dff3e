#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// Moves the daily missions on in every game state: it makes the slots at start, counts race results and opened
// chests into the active missions of their kind, completes a mission whose target is reached and counts it toward
// the daily chest, and runs the cooldown after a claim, at whose end the slot gets its next mission.
class MissionsSystems final : public Feature {
public:
    MissionsSystems(Contexts& contexts, Services& services);
};

// The counters that the race's own features run, since what they count happens in the race's fixed steps: the
// player's card uses by class and by their cost, and enemy cars destroyed, of any class and of the mission's.
std::unique_ptr<engine::ecs::System> CreateIncreaseAbilityClassUseSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> CreateIncreaseAbilityEnergyUseSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> CreateIncreaseEnemiesDestroyedSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> CreateIncreaseEnemiesWithClassDestroySystem(Contexts& contexts);

}  // namespace game
