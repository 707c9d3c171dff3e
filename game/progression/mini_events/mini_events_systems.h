#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The garage's mini-event button: made as the garage opens, from the league the events start at and when no
// tutorial runs, counting down the running event's slot and turning to the next event when it ends (an open
// event popup closes then), and gone with the garage.
class MiniEventsSystems final : public Feature {
public:
    MiniEventsSystems(Contexts& contexts, Services& services);
};

}  // namespace game
