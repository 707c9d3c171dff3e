#pragma once

#include <memory>

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The abilities' part of the car feature: every kind's create system, which turns a preparation whose delay is over
// into the kind's elements, in the order of the cards, then the muzzle flashes and the traps that still follow their
// cars. It runs third among the car systems, before the energy and damage pipelines.
class CarAbilitiesSystems final : public Feature {
public:
    CarAbilitiesSystems(Contexts& contexts, Services& services);
};

// The abilities' systems of a race frame, after the motion: elements age, fly and go off, preparations count down,
// results of the last frame go, and the sounds of abilities start and stop.
class AbilitySystems final : public Feature {
public:
    AbilitySystems(Contexts& contexts, Services& services);
};

// The system by which the enemy's aim markers on the player's car follow the player's body; the car feature runs it
// right after CarAbilitiesSystems.
std::unique_ptr<engine::ecs::System> CreateTargetWatchingPlayerCarSystem(Contexts& contexts);

}  // namespace game
