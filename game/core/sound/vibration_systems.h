#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class ITimeService;
class Services;
class VibrationService;

// The haptics systems of the common controller: a buzz when an ability lands on the player's car, one vibration at a
// time, each held for its preset's length.
class VibrationSystems final : public Feature {
public:
    VibrationSystems(Contexts& contexts, Services& services);
    VibrationSystems(Contexts& contexts, VibrationService& vibrationService, ITimeService& timeService);
};

}  // namespace game
