#pragma once

#include <functional>

#include "game/model/feature.h"

namespace game {

class AnalyticsService;
class Contexts;
class PrefsService;
class Services;

// The subscription systems of every game state: a closed subscription offer takes its products with it, is not shown
// at the start again, and lets a game that opened on it go on to where the player is.
class SubscriptionCommonSystems final : public Feature {
public:
    SubscriptionCommonSystems(Contexts& contexts, Services& services);
    // launchGame picks the state that follows the opening offer.
    SubscriptionCommonSystems(Contexts& contexts, PrefsService& prefs, std::function<void()> launchGame);
};

// The one feature of the state the game opens with for a new player: the weekly offer, once the store is up.
class SubscriptionWeekPopupSystems final : public Feature {
public:
    SubscriptionWeekPopupSystems(Contexts& contexts, Services& services);
    SubscriptionWeekPopupSystems(Contexts& contexts, AnalyticsService* analytics);
};

}  // namespace game
