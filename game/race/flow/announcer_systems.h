#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The race's call-outs: what the player's hits, speed, kill streaks and police waves put on screen, the call-outs'
// own clocks, and the block between two of them; and the pause of the first pursuit ever, while the mechanic explains
// the police. It runs last in the race, after everything that calls out.
class AnnouncerSystems final : public Feature {
public:
    AnnouncerSystems(Contexts& contexts, Services& services);
};

}  // namespace game
