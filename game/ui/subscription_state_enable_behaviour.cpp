/*
 * Switches two lists of nodes on and off, in opposite ways, by whether the subscription context
 * has an active subscription. Apply does the switching; it runs once when the listeners are
 * created, again on start if a subscription is active, and after that on each change reported to
 * the holder entity.
 */
#include "game/ui/subscription_state_enable_behaviour.h"

#include "engine/scene/node.h"
#include "game/core/game_controller.h"
#include "game/model/contexts.h"

namespace game {

void SubscriptionStateEnableBehaviour::Describe(engine::TypeBuilder<SubscriptionStateEnableBehaviour>& type) {
    type.Name("SubscriptionStateEnableBehaviour").Base<engine::Script>();
    type.Field("enableOnActiveObjects", &SubscriptionStateEnableBehaviour::enableOnActiveObjects)
        .Field("disableOnActiveObjects", &SubscriptionStateEnableBehaviour::disableOnActiveObjects);
}

void SubscriptionStateEnableBehaviour::OnStarted() {
    const ViewServices* game = GameController::RunningGame();
    // Only the active case is applied here; without a game or a subscription the nodes stay as
    // they are.
    if (game && game->contexts.subscription->isActiveSubscription()) Apply(true);
}

void SubscriptionStateEnableBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    SubscriptionContext& subscriptions = *game.contexts.subscription;
    SubscriptionEntity& holder = holder_.Create(subscriptions);
    engine::Handle<SubscriptionStateEnableBehaviour> self(this);
    holder.AddAnyActiveSubscriptionListener(self);
    holder.AddAnyActiveSubscriptionRemovedListener(self);
    // The listeners report changes, so the present state has to be applied by hand.
    Apply(subscriptions.isActiveSubscription());
}

void SubscriptionStateEnableBehaviour::DestroyListeners() { holder_.Destroy(); }

void SubscriptionStateEnableBehaviour::OnAnyActiveSubscription(SubscriptionEntity&) { Apply(true); }
void SubscriptionStateEnableBehaviour::OnAnyActiveSubscriptionRemoved(SubscriptionEntity&) { Apply(false); }

void SubscriptionStateEnableBehaviour::Apply(bool active) {
    // The order decides for a node in both lists: the second loop wins, and it is shown while
    // active. Empty handles are skipped.
    for (const auto& object : disableOnActiveObjects) {
        if (auto* node = object.get()) node->SetActive(!active);
    }
    for (const auto& object : enableOnActiveObjects) {
        if (auto* node = object.get()) node->SetActive(active);
    }
}

}  // namespace game
