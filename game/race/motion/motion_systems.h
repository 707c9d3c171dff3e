#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The motion model of a race, run each step from the race's start to its result: the cars are made and placed in
// the row, pushed by their speed effects, kept in cells and overtaking, carried along the track by the motion world
// and ranked into places.
class MotionSystems final : public Feature {
public:
    MotionSystems(Contexts& contexts, Services& services);
};

}  // namespace game
