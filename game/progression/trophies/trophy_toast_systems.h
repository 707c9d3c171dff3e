#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// Back in the garage, a banner for each trophy finished while the player was away, one after another; when none was,
// one for the trophy that gained the most in the last race. A return that a lesson takes, or is about to take, shows
// none. Leaving the garage drops those still waiting.
class TrophyToastSystems final : public Feature {
public:
    TrophyToastSystems(Contexts& contexts, Services& services);
};

}  // namespace game
