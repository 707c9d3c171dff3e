#pragma once

#include "game/model/feature.h"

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

}  // namespace game
