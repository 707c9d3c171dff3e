#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/subscription.h"

namespace engine {
class Node;
}

namespace game {

// Shows one set of objects while the player has a running subscription and another set while not (a "subscribed"
// badge in place of an offer), and swaps them the moment the subscription starts or ends.
class SubscriptionStateEnableBehaviour final : public engine::Script,
                                               public IEventListener,
                                               public IAnyActiveSubscriptionListener,
                                               public IAnyActiveSubscriptionRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionStateEnableBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyActiveSubscription(SubscriptionEntity& entity) override;
    void OnAnyActiveSubscriptionRemoved(SubscriptionEntity& entity) override;

    std::vector<engine::Handle<engine::Node>> enableOnActiveObjects;
    std::vector<engine::Handle<engine::Node>> disableOnActiveObjects;

protected:
    void OnStarted() override;

private:
    void Apply(bool active);

    engine::ecs::ListenerHolder<SubscriptionEntity> holder_;
};

}  // namespace game
