#pragma once

#include "engine/base/signal.h"
#include "engine/ecs/systems.h"
#include "game/model/feature.h"

namespace game {

class Contexts;
class BadgeRecounts;
class ISubscriptionService;
class Services;

// Keeps the Subscription context's flag of the running subscription in step with the service: at start and after
// every change the service announces. A running subscription takes the free and video-paid cells off the shop's badge,
// which is asked to recount.
class ActiveSubscriptionControlSystem final : public engine::ecs::System {
public:
    ActiveSubscriptionControlSystem(Contexts& contexts, Services& services);
    // Without the badges' service no badge is recounted.
    ActiveSubscriptionControlSystem(Contexts& contexts, ISubscriptionService& subscriptions, BadgeRecounts* badges);

    void Initialize() override;
    void Execute() override;
    void TearDown() override;

private:
    void Update();

    Contexts& contexts_;
    ISubscriptionService& subscriptions_;
    BadgeRecounts* badges_;
    engine::Connection changed_;
    bool isDirty_ = false;
};

// The hangar's subscription feature: the running subscription's flag, current as the hangar opens.
class SubscriptionControlSystems final : public Feature {
public:
    SubscriptionControlSystems(Contexts& contexts, Services& services);
};

}  // namespace game
