#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class IDailyGiftReward;
class RewardDayInfo;
class Services;

// The hangar's daily gifts: an opened daily-gifts popup gets its calendar handler and one cell a day, a watched video
// on the continue form makes the missed day good, a closed popup takes its cells along, and the player's choice is
// carried out once the server's clock has confirmed the day.
class DailyGiftsSystem final : public Feature {
public:
    DailyGiftsSystem(Contexts& contexts, Services& services);
};

// The gift of a calendar day, as its cell shows it and as it is given: drawn once over the player's collection.
const IDailyGiftReward* DailyGiftRewardOf(const RewardDayInfo& day, Contexts& contexts, Services& services);

}  // namespace game
