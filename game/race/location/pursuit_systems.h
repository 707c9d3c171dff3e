#pragma once

#include "game/model/feature.h"

namespace game {

class AnalyticsService;
class Contexts;
class ITimeService;
class Services;
struct RaceRewardServices;

// A pursuit is won by outlasting waves of police: each wave runs for its time, sends its cops one after another from
// behind, hardens or softens the player's car, and gives way to the next; surviving the last wins the race.
class PursuitSystems final : public Feature {
public:
    PursuitSystems(Contexts& contexts, Services& services);
    PursuitSystems(Contexts& contexts, ITimeService& timeService, AnalyticsService& analyticsService,
                   const RaceRewardServices& rewardServices);
};

}  // namespace game
