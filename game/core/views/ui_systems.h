#pragma once

#include "engine/base/handle.h"
#include "game/model/feature.h"

namespace engine {
class Node;
}

namespace game {

class Contexts;
class ITimeService;
class MapService;
class PrefsService;
class Services;

// The two parents of the interface: the one screens and popups go under, and the one drawn above it.
struct UiRoots {
    engine::Handle<engine::Node> uiRoot;
    engine::Handle<engine::Node> lateUiRoot;
};

// The interface bookkeeping that every screen shares, run in every game state: the loading view and the touch
// blocker, the animated counters, the blur behind the topmost popup, the countdowns that screens wait on, interface
// effects that appear late or go after a while, the cards of the popup of a finished act, the warning about a car's
// free card places before a race, and what a closed popup or screen leaves behind.
class UiSystems final : public Feature {
public:
    // Under the game's own interface parents.
    UiSystems(Contexts& contexts, Services& services);
    UiSystems(Contexts& contexts, ITimeService& time, PrefsService& prefs, MapService& map, const UiRoots& roots);
};

}  // namespace game
