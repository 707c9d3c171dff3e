/*
 * Turns moments of the game into interstitial requests, and requests into attempts. A request is a
 * component that carries the placement's name and may sit on an entity of four contexts.
 * AdsInterstitialRequestSystem passes it to the interstitial and then removes it, shown or not.
 * That removal is also the signal on which the after-result and background systems clear their own
 * flags, while the idle system runs on a timer that it restarts itself.
 */
#include "game/economy/ads/ads_interstitial_systems.h"

#include <string>
#include <utility>

#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/privacy/gdpr_service.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/economy/ads/ads_interstitial.h"
#include "game/economy/ads/ads_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/application_state.h"
#include "modules/platform/native_library.h"

namespace game {

namespace {

constexpr const char* kAfterResult = "AfterResult";
constexpr const char* kInactivity = "Inactivity";
constexpr const char* kBackground = "Background";

// Calls `visit` with the entity as its own context's class, when it is one of the four that may ask.
template <class Visit>
void VisitInterstitialRequester(engine::ecs::Entity& entity, Visit&& visit) {
    // The first class that fits ends the search. For an entity of another class `visit` is not
    // called, so callers must start from a usable default, as Filter does with false.
    if (auto* chest = dynamic_cast<ChestEntity*>(&entity)) return visit(*chest);
    if (auto* game = dynamic_cast<GameEntity*>(&entity)) return visit(*game);
    if (auto* meta = dynamic_cast<MetaEntity*>(&entity)) return visit(*meta);
    if (auto* ui = dynamic_cast<UiEntity*>(&entity)) return visit(*ui);
}

// One collector for each context that may ask. The list has to match the classes in
// VisitInterstitialRequester: an entity collected here but unknown there would be filtered out,
// and its request would stay.
std::vector<std::unique_ptr<engine::ecs::CollectorBase>> InterstitialRequestCollectors(Contexts& contexts) {
    std::vector<std::unique_ptr<engine::ecs::CollectorBase>> collectors;
    collectors.push_back(contexts.chest->CreateCollector({ChestMatcher::AdsInterstitialRequested().Added()}));
    collectors.push_back(contexts.game->CreateCollector({GameMatcher::AdsInterstitialRequested().Added()}));
    collectors.push_back(contexts.meta->CreateCollector({MetaMatcher::AdsInterstitialRequested().Added()}));
    collectors.push_back(contexts.ui->CreateCollector({UiMatcher::AdsInterstitialRequested().Added()}));
    return collectors;
}

bool IsTutorialStepRunning(Contexts& contexts) {
    const GameEntity* tutorial = contexts.game->tutorialEntity();
    // No tutorial entity, or one already finished, counts as no step running.
    return tutorial && !tutorial->isFinished();
}

// Whether the screen is busy with something the player is waiting on.
bool IsInterfaceBusy(Contexts& contexts) { return contexts.ui->isLoading() || contexts.ui->isBlockUserTouch(); }

// Before the entry object has its A/B data, the data's own default holds.
float IdleIntervalSeconds() {
    const GameController* controller = GameController::InstanceIfExist();
    return controller ? controller->inGameAbTestData().interstitialIdleIntervalSeconds()
                      : InGameAbTestData().interstitialIdleIntervalSeconds();
}

}  // namespace

AdsInterstitialRequestSystem::AdsInterstitialRequestSystem(Contexts& contexts, Services& services)
    : AdsInterstitialRequestSystem(contexts, RequiredService(services.adsService(), "interstitials", "ads service"),
                                   RequiredService(services.analyticsService(), "interstitials", "analytics service")) {
}

AdsInterstitialRequestSystem::AdsInterstitialRequestSystem(Contexts& contexts, AdsService& adsService,
                                                           AnalyticsService& analyticsService)
    : MultiReactiveSystem(InterstitialRequestCollectors(contexts)),
      adsService_(adsService),
      analyticsService_(analyticsService) {}

bool AdsInterstitialRequestSystem::Filter(engine::ecs::Entity& entity) {
    bool requested = false;
    VisitInterstitialRequester(entity, [&](auto& requester) { requested = requester.hasAdsInterstitialRequested(); });
    // Looks at the entity as it is now: a request added and removed again before this pass no
    // longer counts.
    return requested;
}

void AdsInterstitialRequestSystem::Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) {
    std::string placement;
    // Requests gathered in one pass make a single attempt, under the first one's placement. If
    // "Inactivity" and "Background" arrive together with "Inactivity" in front, only that name is
    // reported and tried, yet both requests are removed below.
    VisitInterstitialRequester(*entities.front(), [&](auto& requester) {
        placement = requester.adsInterstitialRequested().analyticShowPlace;
    });
    if (!adsService_.IsNoAds()) {
        // Reported before Show applies its guards, so it also counts moments at which no advert
        // was allowed.
        analyticsService_.CreateFirebaseEvent("interstitial_time", {{"placement", placement}});
        if (AdsInterstitial* interstitial = adsService_.interstitial()) interstitial->Show(placement);
    }
    // Removal happens even when adverts are off or none was shown. Otherwise the systems waiting
    // for it would keep their flags, and the request would linger on its entity.
    for (const auto& entity : entities) {
        VisitInterstitialRequester(*entity, [](auto& requester) {
            if (requester.hasAdsInterstitialRequested()) requester.RemoveAdsInterstitialRequested();
        });
    }
}

InterstitialAfterClaimSetSystem::InterstitialAfterClaimSetSystem(Contexts& contexts, Services& services)
    : InterstitialAfterClaimSetSystem(contexts,
                                      RequiredService(services.adsService(), "interstitials", "ads service")) {}

InterstitialAfterClaimSetSystem::InterstitialAfterClaimSetSystem(Contexts& contexts, AdsService& adsService)
    : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})),
      contexts_(contexts),
      adsService_(adsService) {}

bool InterstitialAfterClaimSetSystem::Filter(GameEntity& entity) {
    // Each change of game state is collected; only the arrival at the result passes.
    return entity.hasGameState() && entity.gameState().state == GameState::Result;
}

void InterstitialAfterClaimSetSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>>) {
    // Written both ways, so a flag left from an earlier result is cleared once the player has no
    // adverts.
    contexts_.meta->isInterstitialAfterClaim(!adsService_.IsNoAds());
}

// Works in two steps: Initialize puts the request on the flagged entity, and Execute clears the
// flag once that request has been removed.
InterstitialAfterClaimPresentSystem::InterstitialAfterClaimPresentSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::AdsInterstitialRequested().Removed()})),
      contexts_(contexts) {}

void InterstitialAfterClaimPresentSystem::Initialize() {
    MetaEntity* due = contexts_.meta->interstitialAfterClaimEntity();
    // In any other state the flag is kept, so an Initialize that finds the garage's main state can
    // still use it.
    if (!due || !contexts_.game->hasGameState() || contexts_.game->gameState().state != GameState::HangarMain) return;
    if (IsTutorialStepRunning(contexts_)) {
        // During a tutorial step the advert is dropped, not put off: once the flag is cleared,
        // this result asks for none.
        contexts_.meta->isInterstitialAfterClaim(false);
        return;
    }
    // The request goes on the flagged entity itself, since Filter recognises the removal by
    // finding the flag on the same entity.
    due->ReplaceAdsInterstitialRequested(kAfterResult);
}

bool InterstitialAfterClaimPresentSystem::Filter(MetaEntity& entity) {
    // The collector hears removals on other meta entities too, such as the idle one; the flag
    // tells them apart.
    return entity.isInterstitialAfterClaim() && !entity.hasAdsInterstitialRequested();
}

void InterstitialAfterClaimPresentSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>>) {
    contexts_.meta->isInterstitialAfterClaim(false);
}

// The removal of TimeRemaining is taken as the end of the idle interval, so the timer's component
// is both the clock and the trigger.
InterstitialForIdleSystem::InterstitialForIdleSystem(Contexts& contexts, AdsService& adsService)
    : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::TimeRemaining().Removed()})),
      contexts_(contexts),
      adsService_(adsService) {}

void InterstitialForIdleSystem::Initialize() {
    // Without the flag and its timer the system stays quiet. If adverts are turned off later the
    // timer goes on, and the request system's own check stops the attempt.
    if (adsService_.IsNoAds()) return;
    // The flag has to be set first, because the next line uses the entity that holds it without a
    // null check.
    contexts_.meta->isInterstitialForIdle(true);
    contexts_.meta->interstitialForIdleEntity()->ReplaceTimeRemaining(IdleIntervalSeconds());
}

bool InterstitialForIdleSystem::Filter(MetaEntity& entity) {
    return entity.isInterstitialForIdle() && !entity.hasTimeRemaining();
}

void InterstitialForIdleSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) {
    MetaEntity& idle = *entities.front();
    // A tutorial step or a busy interface skips this turn only. With an interval of 60 seconds,
    // say, a loading view at 60 means the next chance comes at about 120.
    if (!IsTutorialStepRunning(contexts_) && !IsInterfaceBusy(contexts_)) {
        idle.ReplaceAdsInterstitialRequested(kInactivity);
    }
    // Restarted whether or not a request was made; without this the timer would not run out again
    // and idling would bring no further advert.
    idle.ReplaceTimeRemaining(IdleIntervalSeconds());
}

InterstitialOnAppForegroundSystem::InterstitialOnAppForegroundSystem(Contexts& contexts, GdprService* gdprService)
    : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::AdsInterstitialRequested().Removed()})),
      contexts_(contexts),
      gdprService_(gdprService) {}

void InterstitialOnAppForegroundSystem::Initialize() {
    // Without the device's activity (a garage shown without the application around it) there is no background.
    if (modules::platform::NativeLibrary::Current()) {
        // Both connections call back into this system, so they are kept as members for TearDown to
        // cut.
        background_ = modules::platform::KvApplicationStateRegister::OnApplicationEnteredBackground(
            [this](bool entered) { OnApplicationEnteredBackground(entered); });
    }
    wereTermsOfUseShown_ = false;
    // Without the privacy service the flag stays false, and no return is passed over on account of
    // the terms.
    if (gdprService_) {
        termsOfUse_ =
            gdprService_->OnTermsOfUseButtonClick().Connect([this](GdprService&) { wereTermsOfUseShown_ = true; });
    }
}

void InterstitialOnAppForegroundSystem::TearDown() {
    background_.Disconnect();
    termsOfUse_.Disconnect();
}

void InterstitialOnAppForegroundSystem::OnApplicationEnteredBackground(bool entered) {
    // `entered` is true on the way out and false on the way back; only the way back can ask for an
    // advert.
    if (entered || IsTutorialStepRunning(contexts_) || IsInterfaceBusy(contexts_)) return;
    // A press on the terms button excuses one return from the advert. The flag is used up here, so
    // the following return asks again.
    if (wereTermsOfUseShown_) {
        wereTermsOfUseShown_ = false;
        return;
    }
    // The request is made from the scheduler with no delay, rather than inside the platform's
    // callback. The guards above are checked at the moment of return, not again when the action
    // runs.
    modules::general::Scheduler::Instance()->CallMethodWithDelay(
        this, modules::general::SchedulerAction(std::function<void()>([this] {
            // Setting the flag comes first here as well: it provides the entity that carries the
            // request, and it lets Filter know the request when it is removed.
            contexts_.meta->isInterstitialOnAppForeground(true);
            contexts_.meta->interstitialOnAppForegroundEntity()->ReplaceAdsInterstitialRequested(kBackground);
        })),
        0.0f, false);
}

bool InterstitialOnAppForegroundSystem::Filter(MetaEntity& entity) {
    return entity.isInterstitialOnAppForeground() && !entity.hasAdsInterstitialRequested();
}

void InterstitialOnAppForegroundSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>>) {
    // Clearing the flag ends the cycle; the next return from the background sets it anew.
    contexts_.meta->isInterstitialOnAppForeground(false);
}

InterstitialHangarMapSystems::InterstitialHangarMapSystems(Contexts& contexts, Services& services)
    : Feature("InterstitialHangarMapSystems") {
    // The idle system needs the ads service and takes it by reference, while the privacy service
    // below is passed as a pointer that may be null.
    Add<InterstitialForIdleSystem>(contexts, RequiredService(services.adsService(), "interstitials", "ads service"));
    Add<InterstitialOnAppForegroundSystem>(contexts, services.gdprService());
}

}  // namespace game
