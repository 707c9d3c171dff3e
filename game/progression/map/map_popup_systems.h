#pragma once

#include "engine/base/handle.h"
#include "game/model/feature.h"

namespace engine {
class Node;
}

namespace game {

class Contexts;
class Services;

// The popups of the map's progress: what a finished act opened.
class MapPopupSystems final : public Feature {
public:
    // Under the game's own interface parent.
    MapPopupSystems(Contexts& contexts, Services& services);
    MapPopupSystems(Contexts& contexts, engine::Handle<engine::Node> uiRoot);
};

}  // namespace game
