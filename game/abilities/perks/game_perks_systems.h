#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The perks that the race's cars bring: each car gets the perks its shell has earned as the race starts; some change
// its cards once (energy, cooldown, level), some act during the race (a regeneration when health runs low, a shield
// with a card, longer shields after a blocked hit), and the rest are read by the abilities. A car's perks end when it
// finishes or is destroyed, and with the race.
class GamePerksSystems final : public Feature {
public:
    GamePerksSystems(Contexts& contexts, Services& services);
};

}  // namespace game
