#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The collection screen: a tab of every card and a tab of every car worth showing, each a grid of cells that say
// what is collected, what may still be found and from which chapter of the map, with a mark on what was collected
// since the player last looked. Leaving a tab, or the screen, counts its items as seen.
class CollectionSystems final : public Feature {
public:
    CollectionSystems(Contexts& contexts, Services& services);
};

}  // namespace game
