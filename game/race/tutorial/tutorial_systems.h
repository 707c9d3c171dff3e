#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;
class TutorialService;

// The tutorial's part of a controller: the pending step of the main chain starts as the controller starts, and what
// a finished tutorial leaves (its entity, its hand, the one-frame highlight candidates) is cleared each frame. The
// race, the garage and the map each build one.
class TutorialSystems final : public Feature {
public:
    TutorialSystems(Contexts& contexts, Services& services);
    TutorialSystems(Contexts& contexts, TutorialService& tutorial);
};

}  // namespace game
