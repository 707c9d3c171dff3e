#pragma once

#include "engine/base/handle.h"
#include "game/model/feature.h"

namespace engine {
class Node;
}

namespace game {

class Contexts;
class PrefsService;
class Services;

// The popups that a race start opens and waits on: the warning about a car's free card places, and the fuel offer
// whose closing stops the start.
class RaceStartPopupSystems final : public Feature {
public:
    // Under the game's own interface parent.
    RaceStartPopupSystems(Contexts& contexts, Services& services);
    RaceStartPopupSystems(Contexts& contexts, PrefsService& prefs, engine::Handle<engine::Node> uiRoot);
};

}  // namespace game
