#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The tutorial's part of a controller: the pending step of the main chain starts as the controller starts; the map
// leads a newcomer by the hand to the first race; the garage's own tutorials start once the player can do what they
// teach; the steps in which the mechanic speaks are reported; and what a finished tutorial leaves (its entity, its
// hand, the one-frame highlight candidates) is cleared each frame. The race, the garage and the map each build one.
class TutorialSystems final : public Feature {
public:
    TutorialSystems(Contexts& contexts, Services& services);
};

}  // namespace game
