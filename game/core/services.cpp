#include "game/core/services.h"

#include <memory>

#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/lifecycle/app_update_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/privacy/gdpr_service.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/opening_chests_time_hack_adjuster.h"
#include "game/core/time/time_hack_adjusters.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/map/map_service.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/progression/missions/missions_service.h"
#include "game/progression/rank/rank_service.h"
#include "game/progression/stats/stats_service.h"
#include "game/race/game/game_service.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/tutorial/tutorial_service.h"
#include "modules/platform/check_server_time_service.h"

namespace game {

Services::Services() = default;

Services::~Services() = default;

namespace {

std::unique_ptr<Services>& Shared() {
    static std::unique_ptr<Services> instance;
    return instance;
}

}  // namespace

Services& Services::sharedInstance() {
    std::unique_ptr<Services>& shared = Shared();
    if (!shared) shared = std::make_unique<Services>();
    return *shared;
}

void Services::ResetSharedInstance() { Shared().reset(); }

engine::Signal<>& Services::OnInitializationComplete() {
    static engine::Signal<> signal;
    return signal;
}

// Each service is stored as soon as it is made, so that one made later finds those before it. The services of the
// race, garage, economy and progression come with their own subsystems and take their places in this order.
void Services::Initialize(Contexts& contexts) {
    viewService_ = std::make_shared<EngineViewService>(contexts);
    timeService_ = std::make_shared<EngineTimeService>(contexts);
    prefsService_ = std::make_shared<PrefsService>(contexts);
    gameService_ = std::make_shared<GameService>(contexts, *prefsService_);
    rankService_ = std::make_shared<RankService>(contexts, *prefsService_);
    vibrationService_ = std::make_shared<VibrationService>(contexts);
    carsMotionService_ = std::make_shared<CarsMotionService>(contexts);
    currencyService_ = std::make_shared<CurrencyService>(contexts, *prefsService_);
    internetService_ = std::make_shared<InternetService>(contexts, *timeService_);
    shopService_ = std::make_shared<ShopService>(contexts, *prefsService_, *internetService_);
    tutorialService_ = std::make_shared<TutorialService>(contexts, *prefsService_, *viewService_);
    analyticsService_ = std::make_shared<AnalyticsService>(contexts, *prefsService_, *tutorialService_);
    offersService_ = std::make_shared<OffersService>(contexts, *shopService_, *prefsService_, *rankService_);
    soundService_ = std::make_shared<SoundService>(contexts, *prefsService_);
    statsService_ = std::make_shared<StatsService>(contexts, *prefsService_, *analyticsService_, *internetService_,
                                                   *timeService_);
    chestsService_ =
        std::make_shared<ChestsService>(contexts, *prefsService_, *timeService_, *analyticsService_, *rankService_);
    missionsService_ = std::make_shared<MissionsService>(contexts, *prefsService_, *timeService_);
    miniEventsService_ = std::make_shared<MiniEventsService>(contexts, *rankService_, *prefsService_);
    std::vector<std::unique_ptr<ITimeHackAdjuster>> adjusters;
    adjusters.push_back(std::make_unique<ProposalTimeHackAdjuster>(contexts, *offersService_));
    adjusters.push_back(std::make_unique<OpeningChestsTimeHackAdjuster>(contexts, *chestsService_, *timeService_));
    adjusters.push_back(std::make_unique<ShopAdsAndFreeItemsTimeHackAdjuster>(contexts, *prefsService_));
    adjusters.push_back(std::make_unique<MissionCooldownTimeHackAdjuster>(contexts, *missionsService_));
    adjusters.push_back(std::make_unique<ShopOfferItemsTimeHackAdjuster>(contexts, *offersService_));
    adjusters.push_back(std::make_unique<MiniEventsTimeHackAdjuster>(contexts, *miniEventsService_));
    timeValidationService_ = std::make_shared<TimeValidationServiceImpl>(
        contexts, modules::platform::CheckServerTimeService::ServerUrl(), *internetService_, *timeService_,
        std::move(adjusters));
    mapService_ = std::make_shared<MapService>(contexts, *prefsService_);
    gdprService_ = std::make_shared<GdprService>(contexts, *internetService_, *timeService_);
    appUpdateService_ = std::make_shared<AppUpdateService>(contexts, *prefsService_, *mapService_);
    OnInitializationComplete().Emit();
}

}  // namespace game
