#pragma once

#include <memory>

#include "engine/base/signal.h"

namespace game {

class Contexts;
class AbilityResultService;
class AdsService;
class AnalyticsService;
class AnnouncerService;
class AppUpdateService;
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
class RewardService;
class ShopService;
class SoundService;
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

    // Makes every service in dependency order, each right after those it is given.
    void Initialize(Contexts& contexts);

    IViewService* viewService() const { return viewService_.get(); }
    ITimeService* timeService() const { return timeService_.get(); }
    PrefsService* prefsService() const { return prefsService_.get(); }
    GameService* gameService() const { return gameService_.get(); }
    RankService* rankService() const { return rankService_.get(); }
    VibrationService* vibrationService() const { return vibrationService_.get(); }
    CardService* cardService() const { return cardService_.get(); }
    CarsMotionService* carsMotionService() const { return carsMotionService_.get(); }
    CameraService* cameraService() const { return cameraService_.get(); }
    LocationService* locationService() const { return locationService_.get(); }
    PhysicsService* physicsService() const { return physicsService_.get(); }
    AnnouncerService* announcerService() const { return announcerService_.get(); }
    VfxService* vfxService() const { return vfxService_.get(); }
    CurrencyService* currencyService() const { return currencyService_.get(); }
    InternetService* internetService() const { return internetService_.get(); }
    ShopService* shopService() const { return shopService_.get(); }
    TutorialService* tutorialService() const { return tutorialService_.get(); }
    AnalyticsService* analyticsService() const { return analyticsService_.get(); }
    OffersService* offersService() const { return offersService_.get(); }
    BankService* bankService() const { return bankService_.get(); }
    AbilityResultService* abilityResultService() const { return abilityResultService_.get(); }
    CarsAbilityService* carsAbilityService() const { return carsAbilityService_.get(); }
    SoundService* soundService() const { return soundService_.get(); }
    StatsService* statsService() const { return statsService_.get(); }
    BotService* botService() const { return botService_.get(); }
    RateService* rateService() const { return rateService_.get(); }
    ChestsService* chestsService() const { return chestsService_.get(); }
    MissionsService* missionsService() const { return missionsService_.get(); }
    FuelService* fuelService() const { return fuelService_.get(); }
    NotificationLocalService* notificationLocalService() const { return notificationLocalService_.get(); }
    MiniEventsService* miniEventsService() const { return miniEventsService_.get(); }
    ITimeValidationService* timeValidationService() const { return timeValidationService_.get(); }
    RewardService* rewardService() const { return rewardService_.get(); }
    GameNotificationService* gameNotificationService() const { return gameNotificationService_.get(); }
    TrophyService* trophyService() const { return trophyService_.get(); }
    MapService* mapService() const { return mapService_.get(); }
    ISubscriptionService* subscriptionService() const { return subscriptionService_.get(); }
    IAccountService* accountService() const { return accountService_.get(); }
    AdsService* adsService() const { return adsService_.get(); }
    GdprService* gdprService() const { return gdprService_.get(); }
    AppUpdateService* appUpdateService() const { return appUpdateService_.get(); }

private:
    // Shared pointers, since this header only declares the classes it names.
    std::shared_ptr<IViewService> viewService_;
    std::shared_ptr<ITimeService> timeService_;
    std::shared_ptr<PrefsService> prefsService_;
    std::shared_ptr<GameService> gameService_;
    std::shared_ptr<RankService> rankService_;
    std::shared_ptr<VibrationService> vibrationService_;
    std::shared_ptr<CardService> cardService_;
    std::shared_ptr<CarsMotionService> carsMotionService_;
    std::shared_ptr<CameraService> cameraService_;
    std::shared_ptr<LocationService> locationService_;
    std::shared_ptr<PhysicsService> physicsService_;
    std::shared_ptr<AnnouncerService> announcerService_;
    std::shared_ptr<VfxService> vfxService_;
    std::shared_ptr<CurrencyService> currencyService_;
    std::shared_ptr<InternetService> internetService_;
    std::shared_ptr<ShopService> shopService_;
    std::shared_ptr<TutorialService> tutorialService_;
    std::shared_ptr<AnalyticsService> analyticsService_;
    std::shared_ptr<OffersService> offersService_;
    std::shared_ptr<BankService> bankService_;
    std::shared_ptr<AbilityResultService> abilityResultService_;
    std::shared_ptr<CarsAbilityService> carsAbilityService_;
    std::shared_ptr<SoundService> soundService_;
    std::shared_ptr<StatsService> statsService_;
    std::shared_ptr<BotService> botService_;
    std::shared_ptr<RateService> rateService_;
    std::shared_ptr<ChestsService> chestsService_;
    std::shared_ptr<MissionsService> missionsService_;
    std::shared_ptr<FuelService> fuelService_;
    std::shared_ptr<NotificationLocalService> notificationLocalService_;
    std::shared_ptr<MiniEventsService> miniEventsService_;
    std::shared_ptr<ITimeValidationService> timeValidationService_;
    std::shared_ptr<RewardService> rewardService_;
    std::shared_ptr<GameNotificationService> gameNotificationService_;
    std::shared_ptr<TrophyService> trophyService_;
    std::shared_ptr<MapService> mapService_;
    std::shared_ptr<ISubscriptionService> subscriptionService_;
    std::shared_ptr<IAccountService> accountService_;
    std::shared_ptr<AdsService> adsService_;
    std::shared_ptr<GdprService> gdprService_;
    std::shared_ptr<AppUpdateService> appUpdateService_;
};

}  // namespace game
