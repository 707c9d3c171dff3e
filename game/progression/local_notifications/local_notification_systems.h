#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class NotificationLocalService;
class Services;

// Keeps the planned reminders current in every state: planned at start when notifications are on, the chest's
// re-planned whenever a chest changes state, and all of them re-planned when the game gains the focus.
class LocalNotificationSystems final : public Feature {
public:
    LocalNotificationSystems(Contexts& contexts, Services& services);
    LocalNotificationSystems(Contexts& contexts, NotificationLocalService& notifications);
};

// Re-plans the full-tank reminder whenever the fuel's whole units are worked out or change; the last of the fuel's
// systems.
std::unique_ptr<engine::ecs::System> MakeFuelFillNotificationSystem(Contexts& contexts,
                                                                    NotificationLocalService& notifications);

}  // namespace game
