/*
 * Builds the game's services in dependency order, picks the features controller for a game state,
 * and offers the steps that a start of the game takes with those services. CreateServices has to
 * run first, since the other methods reach their services through the container it fills. Services
 * receive one another mostly by reference, so the order of the lines is also the order of their
 * needs. The controllers are made on request and handed to the caller, who owns them.
 */
#include "game/app/app_composition.h"

#include <memory>

#include "engine/base/log.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/stats_service.h"
#include "game/app/features_controllers.h"
#include "game/chance/game_random.h"
#include "game/core/game/game_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/save_format.h"
#include "game/core/privacy/gdpr_service.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/vfx_service.h"
#include "game/devcontent/brakkon_dev_content.h"
#include "game/economy/account/account_service.h"
#include "game/economy/ads/ads_service.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/offers/offers_time_hack_adjusters.h"
#include "game/economy/rate/rate_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/economy/shop/shop_time_hack_adjuster.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/garage/cards/spare_cards_in_sight.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/chests/opening_chests_time_hack_adjuster.h"
#include "game/progression/local_notifications/notification_local_service.h"
#include "game/progression/map/app_update_service.h"
#include "game/progression/map/map_service.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/progression/mini_events/mini_events_time_hack_adjuster.h"
#include "game/progression/missions/mission_cooldown_time_hack_adjuster.h"
#include "game/progression/missions/missions_service.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/progression/rewards/reward_service.h"
#include "game/progression/trophies/trophy_service.h"
#include "game/race/bots/bot_service.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/physics_service.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/flow/card_service.h"
#include "game/race/location/location_service.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "modules/platform/check_server_time_service.h"

namespace game {

// Each service is stored as soon as it is made, so that one made later finds those before it. The services of the
// race, garage, economy and progression come with their own subsystems and take their places in this order.
void AppComposition::CreateServices(Contexts& contexts, Services::Properties& services) const {
    services.viewService = std::make_shared<EngineViewService>(contexts);
    services.timeService = std::make_shared<EngineTimeService>(contexts);
    services.prefsService = std::make_shared<PrefsService>(contexts);
    // The format is stamped as soon as the settings exist and before another service receives
    // them, since a service may read its saved values in its own constructor, as StatsService
    // does.
    SaveFormat::StampCurrent(*services.prefsService);
    services.gameService = std::make_shared<GameService>(contexts, *services.prefsService);
    services.rankService = std::make_shared<RankService>(contexts, *services.prefsService);
    services.vibrationService = std::make_shared<VibrationService>(contexts);
    services.cardService = std::make_shared<CardService>(contexts);
    services.carsMotionService = std::make_shared<CarsMotionService>(contexts);
    services.cameraService = std::make_shared<CameraService>(contexts);
    services.locationService = std::make_shared<LocationService>(contexts, *services.timeService, GameRandom::Get());
    services.physicsService = std::make_shared<PhysicsService>(contexts);
    services.announcerService = std::make_shared<AnnouncerService>(contexts);
    services.vfxService = std::make_shared<VfxService>(contexts);
    services.currencyService = std::make_shared<CurrencyService>(contexts, *services.prefsService);
    // Needs the clock made above, and has to precede the shop, which takes it by reference.
    services.internetService = std::make_shared<InternetService>(contexts, *services.timeService);
    services.shopService = std::make_shared<ShopService>(contexts, *services.prefsService, *services.internetService);
    // Made before the analytics, which take the tutorial service as a constructor argument.
    services.tutorialService =
        std::make_shared<TutorialService>(contexts, *services.prefsService, *services.viewService);
    // The bank, stats, chests, fuel, rewards, trophies and ads below all dereference this pointer,
    // so it cannot move below the first of them.
    services.analyticsService =
        std::make_shared<AnalyticsService>(contexts, *services.prefsService, *services.tutorialService);
    // Takes both the shop and the rank service, so it stays below them.
    services.offersService =
        std::make_shared<OffersService>(contexts, *services.shopService, *services.prefsService, *services.rankService);
    services.bankService = std::make_shared<BankService>(contexts, *services.shopService, *services.prefsService,
                                                         *services.rankService, *services.analyticsService);
    services.abilityResultService = std::make_shared<AbilityResultService>(contexts);
    services.carsAbilityService = std::make_shared<CarsAbilityService>(contexts);
    // A second pointer to the same object, under the type that ability queries use. Both share
    // ownership, so replacing the service means replacing both pointers; otherwise the two would
    // speak for different objects.
    services.abilityQueries = services.carsAbilityService;
    services.soundService = std::make_shared<SoundService>(contexts, *services.prefsService);
    // Comes after the analytics, the internet service and the clock, and before the bots, which
    // take the recent places from it.
    services.statsService = std::make_shared<StatsService>(contexts, *services.prefsService, *services.analyticsService,
                                                           *services.internetService, *services.timeService);
    services.botService = std::make_shared<BotService>(contexts, *services.statsService, GameRandom::Get());
    services.rateService = std::make_shared<RateService>(contexts, *services.prefsService);
    // Made before the local notifications, the chest adjuster and the rewards, each of which is
    // given this service.
    services.chestsService = std::make_shared<ChestsService>(contexts, *services.prefsService, *services.timeService,
                                                             *services.analyticsService, *services.rankService);
    // Built without the server clock, which does not exist yet; it is handed over further down
    // through UseServerClock.
    services.missionsService =
        std::make_shared<MissionsService>(contexts, *services.prefsService, *services.timeService);
    services.fuelService = std::make_shared<FuelService>(contexts, *services.prefsService, *services.timeService,
                                                         *services.analyticsService);
    // The sources bundle the chests, bank, fuel and clock into one argument, so all four have to
    // exist by this line.
    services.notificationLocalService = std::make_shared<NotificationLocalService>(
        contexts, *services.prefsService,
        NotificationLocalSources{*services.chestsService, *services.bankService, *services.fuelService,
                                 *services.timeService});
    // The same object again, seen as the receiver of reminder updates.
    services.reminderUpdates = services.notificationLocalService;
    services.miniEventsService =
        std::make_shared<MiniEventsService>(contexts, *services.rankService, *services.prefsService);
    // Each adjuster is tied to a service made above, such as the offers, chests, missions or mini
    // events. The list can therefore be filled only once those exist, and it has to be complete
    // before the time validation service is made.
    std::vector<std::unique_ptr<ITimeHackAdjuster>> adjusters;
    adjusters.push_back(std::make_unique<ProposalTimeHackAdjuster>(contexts, *services.offersService));
    adjusters.push_back(
        std::make_unique<OpeningChestsTimeHackAdjuster>(contexts, *services.chestsService, *services.timeService));
    adjusters.push_back(std::make_unique<ShopAdsAndFreeItemsTimeHackAdjuster>(contexts, *services.prefsService));
    adjusters.push_back(std::make_unique<MissionCooldownTimeHackAdjuster>(contexts, *services.missionsService));
    adjusters.push_back(std::make_unique<ShopOfferItemsTimeHackAdjuster>(contexts, *services.offersService));
    adjusters.push_back(std::make_unique<MiniEventsTimeHackAdjuster>(contexts, *services.miniEventsService));
    // The list is moved in, so the validation service owns the adjusters from here on. One pushed
    // after this line would land in the emptied local list and be dropped when the method ends.
    services.timeValidationService = std::make_shared<TimeValidationServiceImpl>(
        contexts, modules::platform::CheckServerTimeService::ServerUrl(), *services.internetService,
        *services.timeService, std::move(adjusters));
    // Closes a circle that constructors alone could not: the validation service needs the mission
    // adjuster, the adjuster needs the missions service, and the missions service needs the
    // validated clock. The missions are therefore made first and get the clock once it exists.
    services.missionsService->UseServerClock(*services.timeValidationService);
    services.rewardService =
        std::make_shared<RewardService>(contexts, *services.chestsService, *services.analyticsService,
                                        *services.currencyService, *services.prefsService, *services.rankService);
    // The reward service under its narrower giving type, sharing ownership with the pointer above.
    services.rewardGiver = services.rewardService;
    // Draws on the ranks, missions, bank, offers and both time services, which places it after the
    // validation service; the trophies below need it in turn.
    services.gameNotificationService = std::make_shared<GameNotificationService>(
        contexts, *services.prefsService, *services.rankService, *services.missionsService, *services.bankService,
        *services.offersService, *services.timeValidationService, *services.timeService);
    // Lets badge recounts reach the notification service through their own type, again as the same
    // object.
    services.badgeRecounts = services.gameNotificationService;
    services.trophyService =
        std::make_shared<TrophyService>(contexts, *services.prefsService, *services.analyticsService,
                                        *services.rankService, *services.gameNotificationService);
    services.mapService = std::make_shared<MapService>(contexts, *services.prefsService);
    // The stats and analytics go in as plain pointers, which carry no ownership; the container's
    // shared pointers are what keep both objects alive.
    services.subscriptionService = std::make_shared<SubscriptionServiceImpl>(
        contexts, *services.prefsService, *services.shopService, *services.timeService, *services.timeValidationService,
        *services.internetService, services.statsService.get(), services.analyticsService.get());
    services.accountService = std::make_shared<AccountServiceImpl>(contexts, *services.prefsService, GameRandom::Get());
    services.adsService = std::make_shared<AdsService>(contexts, *services.analyticsService, *services.timeService,
                                                       *services.shopService, *services.prefsService);
    services.gdprService = std::make_shared<GdprService>(contexts, *services.internetService, *services.timeService);
    // Takes the map service, so it stays below it.
    services.appUpdateService =
        std::make_shared<AppUpdateService>(contexts, *services.prefsService, *services.mapService);
    // Takes no other service, so its place in the order is free.
    services.spareCardsInSight = std::make_shared<SpareCardsInSight>();
}

std::unique_ptr<GameStateFeaturesController> AppComposition::CreateCommonFeatures(Contexts& contexts,
                                                                                  Services& services) const {
    // Takes no game state, unlike the method below: these features do not depend on which state
    // the game is in.
    return std::make_unique<CommonFeaturesController>(contexts, services);
}

std::unique_ptr<GameStateFeaturesController> AppComposition::CreateStateFeatures(GameState state,
                                                                                 std::vector<GameState>& servedStates,
                                                                                 Contexts& contexts,
                                                                                 Services& services) const {
    // One controller may serve several states. For such a group the case fills servedStates with
    // all its members, whichever of them was asked for; a case for a single state leaves the list
    // as the caller passed it.
    switch (state) {
        case GameState::HangarMain:
        case GameState::HangarCards:
        case GameState::HangarCars:
        case GameState::HangarCarsDusting:
            // A request for HangarCars, for example, lists all four garage states, which tells the
            // caller that the returned controller also covers HangarMain, HangarCards and
            // HangarCarsDusting.
            servedStates = {GameState::HangarMain, GameState::HangarCards, GameState::HangarCars,
                            GameState::HangarCarsDusting};
            return std::make_unique<HangarFeaturesController>(contexts, services);
        case GameState::Start:
        case GameState::Game:
        case GameState::Result:
            // A race's start, its running and its result share one controller, so the caller can
            // keep the same features from countdown to result.
            servedStates = {GameState::Start, GameState::Game, GameState::Result};
            return std::make_unique<GameFeaturesController>(contexts, services);
        case GameState::Map: return std::make_unique<MapFeaturesController>(contexts, services);
        case GameState::Reward: return std::make_unique<RewardFeaturesController>(contexts, services);
        case GameState::League: return std::make_unique<LeagueFeaturesController>(contexts, services);
        case GameState::Shop: return std::make_unique<ShopFeaturesController>(contexts, services);
        case GameState::Collection: return std::make_unique<CollectionFeaturesController>(contexts, services);
        case GameState::SubscriptionWeek:
            return std::make_unique<SubscriptionWeekFeaturesController>(contexts, services);
        case GameState::None: break;
    }
    // Reached for None and for a value that no case names; the caller has to accept that there is
    // no controller then.
    return nullptr;
}

// The service decides for itself whether an update is due. It has to exist already, as the pointer
// is used without a test.
void AppComposition::MigrateAppVersion(Services& services) const { services.appUpdateService()->UpdateIfNeeded(); }

void AppComposition::ProcessPendingPurchases(Services& services) const {
    // The whole container is passed on, so the services have to be complete before purchases left
    // pending are handled.
    services.shopService()->ProcessPendingPurchases(services);
}

void AppComposition::SendStartAnalytics(Services& services) const {
    // SendStartData is called on the class and gets only the settings, so no analytics object is
    // needed. Without settings, nothing is sent.
    if (PrefsService* prefs = services.prefsService()) AnalyticsService::SendStartData(*prefs);
}

// A tutorial that is played in a race opens the game in that race's start, with the race marked as every race is,
// so that its set-up, cars and countdown come as they do for a race started from the garage.
GameState AppComposition::TutorialGameState(Services& services) const {
    const GameState state = services.tutorialService()->RunGameState();
    // Only Game is changed: a tutorial that asks for Game opens in Start, while one that asks for
    // Map, say, opens in Map.
    return state == GameState::Game ? GameState::Start : state;
}

// The menu is a developer's tool: a game whose content cannot make it plays on without it.
std::unique_ptr<modules::devmenu::V1Bridge> AppComposition::CreateDevContent(Contexts& contexts,
                                                                             Services& services) const {
    try {
        return std::make_unique<BrakkonDevContent>(contexts, services);
    } catch (const std::exception& error) {
        // The message of the exception goes into the log, and the null returned after it tells the
        // caller that there is no menu. Only exceptions derived from std::exception are held back
        // here; another type would pass on to the caller.
        engine::log::Warning("AppComposition",
                             std::string("the game runs without its developer menu: ") + error.what());
        return nullptr;
    }
}

}  // namespace game
