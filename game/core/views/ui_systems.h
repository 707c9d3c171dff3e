#pragma once

#include <memory>

#include "engine/base/handle.h"
#include "game/model/feature.h"

namespace engine {
class Node;
}
namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class ITimeService;
class Services;

// The two parents of the interface: the one screens and popups go under, and the one drawn above it.
struct UiRoots {
    engine::Handle<engine::Node> uiRoot;
    engine::Handle<engine::Node> lateUiRoot;
};

// The interface parents of the running game's entry object; empty handles before it exists.
UiRoots GameUiRoots();

// The interface bookkeeping that every screen shares, run in every game state: the loading view and the touch
// blocker, the animated counters, the blur behind the topmost popup, the countdowns that screens wait on, interface
// effects that appear late or go after a while, and what a closed popup or screen leaves behind.
// The bank's cells of popups come first, as `bankSystems`, from the economy that makes them. A screen whose steps
// follow its waits hands them in as `afterDelays`: they run right after the countdowns, so that a wait given again in
// the frame that one ends is never seen to end.
class UiSystems final : public Feature {
public:
    // Under the game's own interface parents.
    UiSystems(Contexts& contexts, Services& services, std::unique_ptr<engine::ecs::System> bankSystems,
              std::unique_ptr<engine::ecs::System> afterDelays = nullptr);
    UiSystems(Contexts& contexts, ITimeService& time, const UiRoots& roots,
              std::unique_ptr<engine::ecs::System> bankSystems = nullptr,
              std::unique_ptr<engine::ecs::System> afterDelays = nullptr);
};

}  // namespace game
