#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class InternetService;
class ITimeValidationService;
class Services;

// Turns the requests of the timed features (an entity flagged TimeValidationRequested) into server-time validations,
// and withdraws the requests of screens that go away: leaving the hangar, opening a popup, or opening or closing the
// daily missions panel. It runs in every game state.
class TimeValidationSystems final : public Feature {
public:
    TimeValidationSystems(Contexts& contexts, Services& services);
    TimeValidationSystems(Contexts& contexts, ITimeValidationService& timeValidationService);
};

// Mirrors network reachability into the Meta context every frame, and starts a validation when it comes back.
class InternetSystems final : public Feature {
public:
    InternetSystems(Contexts& contexts, Services& services);
    InternetSystems(Contexts& contexts, InternetService& internetService,
                    ITimeValidationService& timeValidationService);
};

}  // namespace game
