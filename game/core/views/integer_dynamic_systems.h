#pragma once

#include "engine/base/handle.h"
#include "game/model/feature.h"

namespace engine {
class Node;
}

namespace game {

class Contexts;
class ITimeService;
class Services;

// Makes the player's balances (coins, gems, gears, rank points) move to a new amount instead of jumping: a rise is
// shown by a counter popup whose particles fly to the counter before it counts up, a fall counts down directly. A
// counter moves only where the screen shows it; when the screen changes under a moving counter it jumps to its
// amount, or its popup follows it to the new layer.
class IntegerDynamicSystems final : public Feature {
public:
    // The two layers a counter popup may live on: the interface root and the one drawn above the rest.
    IntegerDynamicSystems(Contexts& contexts, Services& services, engine::Handle<engine::Node> uiRoot,
                          engine::Handle<engine::Node> lateUiRoot);
    IntegerDynamicSystems(Contexts& contexts, ITimeService& timeService, engine::Handle<engine::Node> uiRoot,
                          engine::Handle<engine::Node> lateUiRoot);
};

}  // namespace game
