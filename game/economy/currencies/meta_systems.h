#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The Meta context's systems, run in every game state: the balances and the settings switches are loaded at start
// and stored as they change.
class MetaSystems final : public Feature {
public:
    MetaSystems(Contexts& contexts, Services& services);
};

}  // namespace game
