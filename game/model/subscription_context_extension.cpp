/*
 * Asks the Subscription context for its product groups, one wide and one narrowed to products with
 * a UI handler.
 */
#include "game/model/subscription_context_extension.h"

#include "game/model/subscription.h"

namespace game {

engine::ecs::Group<SubscriptionEntity>& SubscriptionContextExtension::GetProductsGroup(SubscriptionContext& context) {
    return context.GetGroup(
        SubscriptionMatcher::AllOf({SubscriptionMatcher::SubscriptionType(), SubscriptionMatcher::ProductId()}));
}

engine::ecs::Group<SubscriptionEntity>& SubscriptionContextExtension::GetProductsGroupWithUiHandler(
    SubscriptionContext& context) {
    // Repeats the two components of GetProductsGroup, so a change to what makes a product belongs
    // in both places.
    return context.GetGroup(SubscriptionMatcher::AllOf(
        {SubscriptionMatcher::SubscriptionType(), SubscriptionMatcher::ProductId(), SubscriptionMatcher::UiHandler()}));
}

}  // namespace game
