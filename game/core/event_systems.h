#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;

// The event systems of every context whose events have listeners in the game, run once a frame in every state so
// that views and scripts hear about the components they watch. The daily-gift, scenario and vibration contexts have
// no listeners and are left out.
class EventSystems final : public Feature {
public:
    explicit EventSystems(Contexts& contexts);
};

}  // namespace game
