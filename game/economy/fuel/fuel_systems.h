#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class FuelService;
class ITimeService;
class MapContext;

// Keeps the fuel entity that the screens show current: its whole units when the game starts, as each unit refills and
// whenever its countdown to a full tank runs out, and the fuel that a watched video brings; last, the full-tank
// reminder follows each change. That reminder's system is the planner's, which reads the fuel, and so is handed in by
// the feature above both.
class FuelSystems final : public Feature {
public:
    FuelSystems(Contexts& contexts, FuelService& fuel, std::unique_ptr<engine::ecs::System> fillNotification);
};

// The fuel that a watched video brings with `whole` units in the tank: what the chosen race still needs, or, without a
// chosen race or with enough for it, the fixed amount of the fuel tuning.
int FuelForVideo(MapContext& map, int whole);

// Counts down, in real time, the Meta timers that the game's time scale must not stop: the fuel's countdown to a full
// tank and the idle-interstitial timer. The last system of the Meta features.
std::unique_ptr<engine::ecs::System> MakeMetaEntitiesReduceUnscaledTimeSystem(Contexts& contexts, ITimeService& time);

}  // namespace game
