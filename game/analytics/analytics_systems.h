#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// Turns what happens in the game into its analytics: tutorial steps, the screens and popups seen, the league, the
// pursuit waves, each match's start and finish, every currency earned and spent; then delivers the recorded items to
// the analytics back end and lets them go. It runs in every game state.
class AnalyticsSystems final : public Feature {
public:
    AnalyticsSystems(Contexts& contexts, Services& services);
};

// Reports a race that the lost connection ended; it runs last among the interface's systems, so that its record is
// delivered at the next run of the analytics.
std::unique_ptr<engine::ecs::System> CreateMatchLeaveSystem(Contexts& contexts, Services& services);

}  // namespace game
