/*
 * Gathers the systems that keep the player's lasting state and the ads going, whatever game state
 * is current. The constructor first tests the services that it dereferences, then adds the
 * systems, handing most of them just the services they work with.
 */
#include "game/app/meta_systems.h"

#include <stdexcept>

#include "game/core/services.h"
#include "game/economy/ads/ads_interstitial_systems.h"
#include "game/economy/ads/ads_rewarded_video.h"
#include "game/economy/currencies/currency_persist_system.h"
#include "game/economy/currencies/settings_persist_system.h"
#include "game/economy/fuel/fuel_systems.h"
#include "game/model/meta.h"
#include "game/progression/local_notifications/local_notification_systems.h"
#include "game/progression/map/map_systems.h"
#include "game/progression/rank/rank_persist_system.h"

namespace game {

MetaSystems::MetaSystems(Contexts& contexts, Services& services) : Feature("MetaSystems") {
    // These are the eight services dereferenced below, so a null one stops the start with a clear
    // message. The ads systems receive the whole Services instead and look up what they need
    // themselves; a system added here with another dereferenced service needs that service in this
    // test too.
    if (services.currencyService() == nullptr || services.prefsService() == nullptr ||
        services.vibrationService() == nullptr || services.rankService() == nullptr ||
        services.mapService() == nullptr || services.timeService() == nullptr || services.fuelService() == nullptr ||
        services.notificationLocalService() == nullptr) {
        throw std::logic_error(
            "MetaSystems needs the currency, preferences, vibration, rank, map, time, fuel and reminder services");
    }
    Add<CurrencyPersistSystem>(contexts, *services.currencyService());
    Add<SettingsPersistSystem>(contexts, *services.prefsService(), *services.vibrationService());
    Add<RankPersistSystem>(contexts, *services.rankService());
    Add<AdsRewardedVideoRequestSystem>(contexts, services);
    Add<InterstitialAfterClaimPresentSystem>(contexts);
    Add<AdsInterstitialRequestSystem>(contexts, services);
    // Here rather than last in the race's own systems: it only hears the game state reach the result.
    Add<InterstitialAfterClaimSetSystem>(contexts, services);
    // The fuel systems take over the reminder's system as a part of their own, so it is not added
    // to this feature separately.
    Add<FuelSystems>(contexts, *services.fuelService(),
                     MakeFuelFillNotificationSystem(contexts, *services.notificationLocalService()));
    Add(MakeChapterNumberInitializeSystem(contexts, *services.mapService()));
    Add(MakeMetaEntitiesReduceUnscaledTimeSystem(contexts, *services.timeService()));
}

}  // namespace game
