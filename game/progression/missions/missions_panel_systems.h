#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// Which missions the daily tab of the garage's panel shows: the daily chest and the missions in play when it opens,
// the next mission in place of a claimed one (or the cooldown that ends first), a mission whose cooldown ended while
// the panel is open, and none once the panel goes. It runs with the interface's systems in every game state.
class MissionsPanelSystems final : public Feature {
public:
    MissionsPanelSystems(Contexts& contexts, Services& services);
};

// The garage's daily missions button: made when the garage opens outside a tutorial, or when a tutorial ends in the
// garage; gone with the garage.
std::unique_ptr<engine::ecs::System> CreateInitDailyMissionsButtonSystem(Services& services);
std::unique_ptr<engine::ecs::System> CreateShowDailyMissionsButtonOnTutorialRemovedSystem(Contexts& contexts,
                                                                                          Services& services);

}  // namespace game
