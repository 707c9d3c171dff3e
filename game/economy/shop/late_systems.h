#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// What the common features clear up last in each frame, after the events of the frame were delivered.
class LateSystems final : public Feature {
public:
    LateSystems(Contexts& contexts, Services& services);
};

}  // namespace game
