#pragma once

#include <memory>

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;
class TimeRemainingEntitiesAdjuster;

// What the game does with the time it spent in the background, in every state.
class PauseGameTimeSystems final : public Feature {
public:
    // The adjuster moves on the timers of every kind that the features keep.
    PauseGameTimeSystems(Contexts& contexts, Services& services,
                         std::unique_ptr<TimeRemainingEntitiesAdjuster> timersAdjuster);
};

}  // namespace game
