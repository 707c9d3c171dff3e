#pragma once

#include <memory>

#include "engine/base/signal.h"

namespace game {

class Contexts;
class GameComposition;
class AbilityQueries;
class AbilityResultService;
class AdsService;
class AnalyticsService;
class AnnouncerService;
class AppUpdateService;
class BadgeRecounts;
class BankService;
class BotService;
class CameraService;
class CardService;
class CarsAbilityService;
class CarsMotionService;
class ChestsService;
class CurrencyService;
class FuelService;
class GameNotificationService;
class GameService;
class GdprService;
class IAccountService;
class ISubscriptionService;
class ITimeService;
class ITimeValidationService;
class IViewService;
class InternetService;
class LocationService;
class MapService;
class MiniEventsService;
class MissionsService;
class NotificationLocalService;
class OffersService;
class PhysicsService;
class PrefsService;
class RankService;
class RateService;
class ReminderUpdates;
class RewardGiver;
class RewardService;
class ShopService;
class SoundService;
class SpareCardsInSight;
class StatsService;
class TrophyService;
class TutorialService;
class VfxService;
class VibrationService;

// The game's services, made once at start in an order in which each finds the services it depends on. Features and
// systems take the ones they need from the instance they are built with; view scripts and other code without one
// read the shared instance. Every accessor answers null until Initialize has made its service.
class Services {
public:
    // The services themselves. Shared pointers, since this header only declares the classes it names. A service that
    // a folder below its own reaches through an interface of that folder stands here twice, as itself and under the
    // interface (abilityQueries, badgeRecounts, rewardGiver, reminderUpdates), both entries holding the same object.
    struct Properties {
        std::shared_ptr<IViewService> viewService;
        std::shared_ptr<ITimeService> timeService;
        std::shared_ptr<PrefsService> prefsService;
        std::shared_ptr<GameService> gameService;
        std::shared_ptr<RankService> rankService;
        std::shared_ptr<VibrationService> vibrationService;
        std::shared_ptr<CardService> cardService;
        std::shared_ptr<CarsMotionService> carsMotionService;
        std::shared_ptr<CameraService> cameraService;
        std::shared_ptr<LocationService> locationService;
        std::shared_ptr<PhysicsService> physicsService;
        std::shared_ptr<AnnouncerService> announcerService;
        std::shared_ptr<VfxService> vfxService;
        std::shared_ptr<CurrencyService> currencyService;
        std::shared_ptr<InternetService> internetService;
        std::shared_ptr<ShopService> shopService;
        std::shared_ptr<TutorialService> tutorialService;
        std::shared_ptr<AnalyticsService> analyticsService;
        std::shared_ptr<OffersService> offersService;
        std::shared_ptr<BankService> bankService;
        std::shared_ptr<AbilityResultService> abilityResultService;
        std::shared_ptr<CarsAbilityService> carsAbilityService;
        std::shared_ptr<AbilityQueries> abilityQueries;
        std::shared_ptr<SoundService> soundService;
        std::shared_ptr<StatsService> statsService;
        std::shared_ptr<BotService> botService;
        std::shared_ptr<RateService> rateService;
        std::shared_ptr<ChestsService> chestsService;
        std::shared_ptr<MissionsService> missionsService;
        std::shared_ptr<FuelService> fuelService;
        std::shared_ptr<NotificationLocalService> notificationLocalService;
        std::shared_ptr<ReminderUpdates> reminderUpdates;
        std::shared_ptr<MiniEventsService> miniEventsService;
        std::shared_ptr<ITimeValidationService> timeValidationService;
        std::shared_ptr<RewardService> rewardService;
        std::shared_ptr<RewardGiver> rewardGiver;
        std::shared_ptr<GameNotificationService> gameNotificationService;
        std::shared_ptr<BadgeRecounts> badgeRecounts;
        std::shared_ptr<TrophyService> trophyService;
        std::shared_ptr<MapService> mapService;
        std::shared_ptr<ISubscriptionService> subscriptionService;
        std::shared_ptr<IAccountService> accountService;
        std::shared_ptr<AdsService> adsService;
        std::shared_ptr<GdprService> gdprService;
        std::shared_ptr<AppUpdateService> appUpdateService;
        // Not a service: what the garage's card views and its systems share of the spare cards the player has seen.
        std::shared_ptr<SpareCardsInSight> spareCardsInSight;
    };

    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The instance of the running game, made on first use.
    static Services& sharedInstance();
    // Lets go of the shared services, the last made first, as the game ends; the next read makes a new instance.
    static void ResetSharedInstance();
    // Raised at the end of Initialize, once every service exists.
    static engine::Signal<>& OnInitializationComplete();

    // Makes every service in dependency order, each right after those it is given. The core names no service of the
    // folders built on it, so the composition root's composition makes them; only it is handed the properties.
    void Initialize(Contexts& contexts, const GameComposition& composition);

    IViewService* viewService() const { return properties_.viewService.get(); }
    ITimeService* timeService() const { return properties_.timeService.get(); }
    PrefsService* prefsService() const { return properties_.prefsService.get(); }
    GameService* gameService() const { return properties_.gameService.get(); }
    RankService* rankService() const { return properties_.rankService.get(); }
    VibrationService* vibrationService() const { return properties_.vibrationService.get(); }
    CardService* cardService() const { return properties_.cardService.get(); }
    CarsMotionService* carsMotionService() const { return properties_.carsMotionService.get(); }
    CameraService* cameraService() const { return properties_.cameraService.get(); }
    LocationService* locationService() const { return properties_.locationService.get(); }
    PhysicsService* physicsService() const { return properties_.physicsService.get(); }
    AnnouncerService* announcerService() const { return properties_.announcerService.get(); }
    VfxService* vfxService() const { return properties_.vfxService.get(); }
    CurrencyService* currencyService() const { return properties_.currencyService.get(); }
    InternetService* internetService() const { return properties_.internetService.get(); }
    ShopService* shopService() const { return properties_.shopService.get(); }
    TutorialService* tutorialService() const { return properties_.tutorialService.get(); }
    AnalyticsService* analyticsService() const { return properties_.analyticsService.get(); }
    OffersService* offersService() const { return properties_.offersService.get(); }
    BankService* bankService() const { return properties_.bankService.get(); }
    AbilityResultService* abilityResultService() const { return properties_.abilityResultService.get(); }
    CarsAbilityService* carsAbilityService() const { return properties_.carsAbilityService.get(); }
    AbilityQueries* abilityQueries() const { return properties_.abilityQueries.get(); }
    SoundService* soundService() const { return properties_.soundService.get(); }
    StatsService* statsService() const { return properties_.statsService.get(); }
    BotService* botService() const { return properties_.botService.get(); }
    RateService* rateService() const { return properties_.rateService.get(); }
    ChestsService* chestsService() const { return properties_.chestsService.get(); }
    MissionsService* missionsService() const { return properties_.missionsService.get(); }
    FuelService* fuelService() const { return properties_.fuelService.get(); }
    NotificationLocalService* notificationLocalService() const { return properties_.notificationLocalService.get(); }
    ReminderUpdates* reminderUpdates() const { return properties_.reminderUpdates.get(); }
    MiniEventsService* miniEventsService() const { return properties_.miniEventsService.get(); }
    ITimeValidationService* timeValidationService() const { return properties_.timeValidationService.get(); }
    RewardService* rewardService() const { return properties_.rewardService.get(); }
    RewardGiver* rewardGiver() const { return properties_.rewardGiver.get(); }
    GameNotificationService* gameNotificationService() const { return properties_.gameNotificationService.get(); }
    BadgeRecounts* badgeRecounts() const { return properties_.badgeRecounts.get(); }
    TrophyService* trophyService() const { return properties_.trophyService.get(); }
    MapService* mapService() const { return properties_.mapService.get(); }
    ISubscriptionService* subscriptionService() const { return properties_.subscriptionService.get(); }
    IAccountService* accountService() const { return properties_.accountService.get(); }
    AdsService* adsService() const { return properties_.adsService.get(); }
    GdprService* gdprService() const { return properties_.gdprService.get(); }
    AppUpdateService* appUpdateService() const { return properties_.appUpdateService.get(); }
    SpareCardsInSight* spareCardsInSight() const { return properties_.spareCardsInSight.get(); }

private:
    Properties properties_;
};

}  // namespace game
