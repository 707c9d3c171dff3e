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

// The systems that the folders built on the core add to the interface's, each at its place in the list.
struct UiSystemsParts {
    // The bank's cells of popups, which come first.
    std::unique_ptr<engine::ecs::System> bankSystems;
    // What lays out a panel's cells, right after the blur and before the countdowns.
    std::unique_ptr<engine::ecs::System> panelSystems;
    // A screen's steps that follow its waits: they run right after the countdowns, so that a wait given again in the
    // frame that one ends is never seen to end.
    std::unique_ptr<engine::ecs::System> afterDelays;
    // The cards shown with a car, made as its popups open and gone with the car's record, before the handled
    // entities of what was destroyed go.
    std::unique_ptr<engine::ecs::System> shellCards;
    // What reports the interface's changes; last, so that its records go at the next delivery.
    std::unique_ptr<engine::ecs::System> reports;
};

// The interface bookkeeping that every screen shares, run in every game state: the loading view and the touch
// blocker, the animated counters, the blur behind the topmost popup, the countdowns that screens wait on, interface
// effects that appear late or go after a while, and what a closed popup or screen leaves behind.
class UiSystems final : public Feature {
public:
    // Under the game's own interface parents.
    UiSystems(Contexts& contexts, Services& services, UiSystemsParts parts);
    UiSystems(Contexts& contexts, ITimeService& time, const UiRoots& roots, UiSystemsParts parts = {});
};

}  // namespace game
