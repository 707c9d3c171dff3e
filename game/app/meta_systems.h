#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The Meta context's systems, run in every game state: the balances, the settings switches and the rank are loaded
// at start and stored as they change, and requests for rewarded videos are answered; the fuel is kept current and
// the map's chapter set at start; the real-time timers count down last.
class MetaSystems final : public Feature {
public:
    MetaSystems(Contexts& contexts, Services& services);
};

}  // namespace game
