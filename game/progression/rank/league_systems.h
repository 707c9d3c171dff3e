#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;

// The league ladder while the league screen is open: a link for each step of every numbered league with its medal
// and, where it pays one, its reward, and the marker of the player's rank on it; all of it goes when the screen does.
class LeagueSystems final : public Feature {
public:
    explicit LeagueSystems(Contexts& contexts);
};

// Back in the garage the chest last claimed on the ladder is forgotten: the ladder opens at its usual place again.
class LeagueEntitiesDestroyHangarSystems final : public Feature {
public:
    explicit LeagueEntitiesDestroyHangarSystems(Contexts& contexts);
};

}  // namespace game
