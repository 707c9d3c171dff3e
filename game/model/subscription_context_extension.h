#pragma once

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class SubscriptionContext;
class SubscriptionEntity;

// The groups of the subscription's products that its systems and the offers' views share.
class SubscriptionContextExtension {
public:
    // Products: entities with SubscriptionType and ProductId.
    static engine::ecs::Group<SubscriptionEntity>& GetProductsGroup(SubscriptionContext& context);
    // Products that an offer shows: those that also have UiHandler.
    static engine::ecs::Group<SubscriptionEntity>& GetProductsGroupWithUiHandler(SubscriptionContext& context);
};

}  // namespace game
