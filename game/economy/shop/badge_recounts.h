#pragma once

#include "game/types/game_notification_type.h"

namespace game {

class ShopEntity;

// What the economy's screens ask of the badges of the hangar and the shop: a badge's count now, and a recount of a
// kind that a purchase, a video or a timer may have changed. The progression's GameNotificationService counts them;
// the economy reaches it through the services as this.
class BadgeRecounts {
public:
    virtual ~BadgeRecounts() = default;

    // 0 for None and for a value outside the list.
    virtual int GetGameNotificationQuantity(GameNotificationType type) const = 0;
    virtual void CreateGameNotificationUpdate(GameNotificationType type) = 0;
    // Recounts the badge of a shop cell given for a video or for free, or of a timed offer.
    virtual void CreateShopItemNotificationUpdate(const ShopEntity& shopEntity) = 0;
};

}  // namespace game
