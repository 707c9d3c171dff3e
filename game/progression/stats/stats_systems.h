#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// Keeps the player's lasting counters in every game state: each is a Stats entity made at start from the settings
// and stored again whenever it changes (chests opened, currency spent, videos watched, missions completed, taps on
// the hangar's car and driver, races, sessions, first places for the rate-us prompt). At start it also counts the
// days in the game and reports retention; around a race it keeps the counters that last for one match.
class StatsSystems final : public Feature {
public:
    StatsSystems(Contexts& contexts, Services& services);
};

// The rate-us prompt's counters of first places: in all, until the prompt has first shown, and then in the day.
class RateSystems final : public Feature {
public:
    RateSystems(Contexts& contexts, Services& services);
};

// The counters that the race's own features run, since what they count happens in the race's fixed steps: races
// played and won and first places, at the finish; destroyed bots and police cars.
std::unique_ptr<engine::ecs::System> CreateIncreaseRaceCountSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateIncreaseFirstPlaceRaceCountSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateIncreaseWinCountSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateIncreaseCopsDestroyedSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> CreateIncreaseBotsDestroyedSystem(Contexts& contexts);

}  // namespace game
