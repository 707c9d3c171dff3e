#pragma once

#include "game/types/local_notification_type.h"

namespace game {

// What the shop tells the reminders that the device shows while the game is away: a free item's time has moved, so
// its reminder is planned again. The progression's NotificationLocalService plans them; the shop reaches it through
// the services as this.
class ReminderUpdates {
public:
    virtual ~ReminderUpdates() = default;

    virtual void UpdateNotification(LocalNotificationType type) = 0;
};

}  // namespace game
