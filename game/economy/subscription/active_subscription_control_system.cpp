/*
 * Mirrors the subscription service's state into the Subscription context. The service's signal
 * just marks the system dirty, and the next Execute does the work, so several changes between two
 * runs cost one update. Initialize must run first, as it connects the signal and makes the first
 * update; TearDown ends the connection.
 */
#include "game/economy/subscription/active_subscription_control_system.h"

#include <memory>
#include <stdexcept>

#include "game/core/services.h"
#include "game/economy/shop/badge_recounts.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/model/contexts.h"
#include "game/model/subscription.h"
#include "game/types/game_notification_type.h"

namespace game {

namespace {

// Fails while the systems are being built rather than at the first update.
ISubscriptionService& SubscriptionsOf(Services& services) {
    if (!services.subscriptionService())
        throw std::logic_error("The subscription systems need the subscription service");
    return *services.subscriptionService();
}

}  // namespace

ActiveSubscriptionControlSystem::ActiveSubscriptionControlSystem(Contexts& contexts, Services& services)
    : ActiveSubscriptionControlSystem(contexts, SubscriptionsOf(services), services.badgeRecounts()) {}

ActiveSubscriptionControlSystem::ActiveSubscriptionControlSystem(Contexts& contexts,
                                                                 ISubscriptionService& subscriptions,
                                                                 BadgeRecounts* badges)
    : contexts_(contexts), subscriptions_(subscriptions), badges_(badges) {}

void ActiveSubscriptionControlSystem::Initialize() {
    // Connected before the first update, so a change announced during it is still picked up by
    // Execute.
    changed_ = subscriptions_.OnActiveSubscriptionChanged().Connect(
        [this](ISubscriptionService&, const std::shared_ptr<const ISubscription>&) { isDirty_ = true; });
    Update();
}

void ActiveSubscriptionControlSystem::Execute() {
    if (!isDirty_) return;
    // Cleared before the update, so a change announced while it runs stays marked for the next
    // Execute.
    isDirty_ = false;
    Update();
}

// The connected lambda holds this, so the connection must not outlive the system.
void ActiveSubscriptionControlSystem::TearDown() { changed_.Disconnect(); }

void ActiveSubscriptionControlSystem::Update() {
    const auto active = subscriptions_.GetActive();
    // The flag goes first: the entity that carries it is dereferenced below without a check.
    contexts_.subscription->isActiveSubscription(active != nullptr);
    if (!active) return;
    contexts_.subscription->activeSubscriptionEntity()->ReplaceSubscriptionType(active->Type());
    if (badges_) badges_->CreateGameNotificationUpdate(GameNotificationType::ShopItems);
}

SubscriptionControlSystems::SubscriptionControlSystems(Contexts& contexts, Services& services)
    : Feature("SubscriptionControlSystems") {
    Add<ActiveSubscriptionControlSystem>(contexts, services);
}

}  // namespace game
