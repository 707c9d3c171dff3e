#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// Keeps the badges current in every game state: changes that move a count (the shown rank, a mission freed, a trophy
// finished, coins or gears spent or won) ask for a recount; each request is counted into a notification that the
// badges hear in the same pass; and at the pass's end requests and notifications alike are gone.
class GameNotificationSystems final : public Feature {
public:
    GameNotificationSystems(Contexts& contexts, Services& services);
};

}  // namespace game
