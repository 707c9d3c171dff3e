#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/systems.h"
#include "game/model/feature.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"

namespace game {

class AnalyticsService;
class Contexts;
class ISubscriptionService;
class InternetService;
class PrefsService;
class Services;

// What the subscription systems of every game state work with; `launchGame` picks the state that follows the
// opening offer.
struct SubscriptionSystemsServices {
    PrefsService& prefs;
    ISubscriptionService& subscriptions;
    InternetService& internet;
    AnalyticsService* analytics = nullptr;
    std::function<void()> launchGame;
};

// The subscription systems of every game state: the product the player picked is bought, the purchase history is
// read for the products shown, only one product is chosen at a time, and a closed subscription offer takes its
// products with it, is not shown at the start again, and lets a game that opened on it go on to where the player is.
class SubscriptionCommonSystems final : public Feature {
public:
    SubscriptionCommonSystems(Contexts& contexts, Services& services);
    SubscriptionCommonSystems(Contexts& contexts, SubscriptionSystemsServices services);
};

// The subscriber's reward of the day goes with its popup, however the popup is closed.
class SubscriptionRewardDestroySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit SubscriptionRewardDestroySystem(Contexts& contexts);

protected:
    bool Filter(UiEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<UiEntity>> popups) override;

private:
    engine::ecs::Group<SubscriptionEntity>& rewards_;
    std::vector<engine::ecs::Ref<SubscriptionEntity>> buffer_;
};

// The one feature of the state the game opens with for a new player: the weekly offer, once the store is up. A
// player whose subscription runs (bought in a run that ended before the offer closed) is not offered one again, and
// one that the store's restore finds while the offer is open closes it: the game goes on as if it had been closed.
class SubscriptionWeekPopupSystems final : public Feature {
public:
    SubscriptionWeekPopupSystems(Contexts& contexts, Services& services);
    SubscriptionWeekPopupSystems(Contexts& contexts, SubscriptionSystemsServices services);
};

}  // namespace game
