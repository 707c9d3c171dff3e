#pragma once

#include <initializer_list>

#include "engine/ecs/group.h"
#include "game/core/service.h"
#include "game/economy/shop/badge_recounts.h"
#include "game/model/trophy.h"
#include "game/types/game_notification_type.h"

namespace game {

class BankService;
class ITimeService;
class ITimeValidationService;
class MissionsService;
class OffersService;
class PrefsService;
class RankService;
class Services;
class ShopEntity;

// The counts behind the badges of the hangar, shop and collection: how many things of a kind wait for the player
// (cards or cars to upgrade, free or video-paid shop cells, finished missions, new cards and cars, unclaimed trophies
// and league rewards). Anyone may ask for a count at once, or ask for a kind to be recounted: the recount comes out as
// a notification entity that lives for one pass, which the badges hear.
class GameNotificationService final : public Service, public BadgeRecounts {
public:
    GameNotificationService(Contexts& contexts, PrefsService& prefsService, RankService& rankService,
                            MissionsService& missionsService, const BankService& bankService,
                            OffersService& offersService, const ITimeValidationService& timeValidationService,
                            const ITimeService& timeService);

    int GetGameNotificationQuantity(GameNotificationType type) const override;
    void CreateGameNotificationUpdate(GameNotificationType type) override;
    // Asks for each of these kinds to be recounted, in this order.
    void CreateGameNotificationUpdates(std::initializer_list<GameNotificationType> types);
    void CreateGameNotification(GameNotificationType type, int quantity);
    void CreateShopItemNotificationUpdate(const ShopEntity& shopEntity) override;
    // The badge kind of a shop cell given for a video or for free, or of a timed offer; None for any other cell.
    static GameNotificationType GetNotificationTypeByItemForAds(const ShopEntity& shopEntity);

    // Trophies finished and not claimed.
    int NotClaimedFinishedTrophiesCount() const { return static_cast<int>(unclaimedTrophies_.count()); }

private:
    std::int64_t Gears() const;
    int TimedOffersCount() const;
    // The server's clock once it is known, the device's before.
    std::int64_t Now() const;

    PrefsService& prefsService_;
    RankService& rankService_;
    MissionsService& missionsService_;
    const BankService& bankService_;
    OffersService& offersService_;
    const ITimeValidationService& timeValidationService_;
    const ITimeService& timeService_;
    engine::ecs::Group<TrophyEntity>& unclaimedTrophies_;
};

// Asks the game's notification service, when the game has one, for these kinds to be recounted.
void RequestBadgeRecounts(Services& services, std::initializer_list<GameNotificationType> types);

}  // namespace game
