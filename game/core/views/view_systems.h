#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class IViewService;
class Services;

// Keeps entities and their scene objects in step in every context and every game state: removes the entities
// marked destroyed (their views first), gives an entity that names a template its view, and passes its parent,
// position, scale and place among siblings on to the object.
class ViewSystems final : public Feature {
public:
    ViewSystems(Contexts& contexts, Services& services);
    ViewSystems(Contexts& contexts, IViewService& views);
};

}  // namespace game
