/*
 * Drives the interstitial request, after-claim and idle systems by hand against a fake advertising
 * manager, then checks which placements reached it. Features ask by putting a request component on
 * an entity; the request system's pass consumes it and passes the placement through the ads
 * service to the manager, which records it. The other two systems produce such requests, one on
 * entering the main hangar after a result and one when an idle timer runs out. Systems must be
 * activated before the change they react to, and each test deactivates its own before it ends.
 */
#include "game/economy/ads/ads_interstitial_systems.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/application.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/app/view_paths.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/internet/internet_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/ads/ads_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/tutorial_step_info.h"
#include "game/types/tutorial_type.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/economy/ads/fake_advertising.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using modules::general::TargetSettings;
using modules::general::abstraction::AdModule;

// Members are built in declaration order, so the fake manager is installed before the ads service
// is made, and each service comes after the ones it takes by reference. The constructor body runs
// after all of them, so the types, view paths and application it sets are not yet there while the
// services are constructed.
class InterstitialTest : public testsupport::ShippedContentTest {
protected:
    InterstitialTest() {
        RegisterOffersDataTypes(engine::Types());
        RegisterViewPaths();
        application_.identifier = "com.example.racer";
        TargetSettings::UseApplication(&application_);
        // The fake offers a placement only when it is named here, so a test that uses another
        // placement must add it to this set.
        manager_->available = {"AfterResult", "Inactivity", "Background"};
        contexts_.game->ReplaceGameState(GameState::HangarMain);
    }
    ~InterstitialTest() override {
        // The settings hold a pointer to a member of this fixture, so it is withdrawn before that
        // member is destroyed. The reset then drops the installed manager, so that the next test
        // does not find it through the locator.
        TargetSettings::UseApplication(nullptr);
        modules::general::Services::Reset();
    }

    // The placements of the analytics events of a name, in the order sent.
    std::vector<std::string> Placements(const std::string& name) const {
        std::vector<std::string> found;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
            if (!entity->hasFirebaseEvent() || entity->firebaseEvent().name != name) continue;
            // An event without a placement is passed over rather than counted as blank. The cast
            // below throws if the parameter holds anything but a std::string.
            if (const std::any* placement = entity->firebaseEvent().parameters->Find("placement")) {
                found.push_back(std::any_cast<std::string>(*placement));
            }
        }
        return found;
    }
    // Placements handed to the manager for interstitials, oldest first; records of other advert
    // kinds are left out.
    std::vector<std::string> Shown() const {
        std::vector<std::string> placements;
        for (const auto& [module, placement] : manager_->shown) {
            if (module == AdModule::Interstitial) placements.push_back(placement);
        }
        return placements;
    }
    // Runs one pass of the request system; nothing is consumed or shown until a test calls this.
    void Request() { static_cast<engine::ecs::System&>(requests_).Execute(); }

    engine::ApplicationInfo application_;
    std::shared_ptr<fakeads::FakeAdvertisingManager> manager_ = fakeads::FakeAdvertisingManager::Install();
    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    ShopService shop_{contexts_, prefs_, internet_};
    AdsService ads_{contexts_, analytics_, clock_, shop_, prefs_};
    AdsInterstitialRequestSystem requests_{contexts_, ads_, analytics_};
};

// Requests of one run make one attempt, for the first placement, and all go; with no ads none is attempted.
TEST_F(InterstitialTest, TheRequestsOfARunMakeOneAttemptForTheFirstAndAllGo) {
    for (const bool noAds : {false, true}) {
        SCOPED_TRACE(noAds);
        manager_->shown.clear();
        contexts_.subscription->isActiveSubscription(noAds);
        // Activated before the requests are added, because a reactive system collects changes made
        // while it is active.
        requests_.ActivateReactiveSystems();
        // The two requests sit on entities of different contexts, meta and ui, so the pass has to
        // gather from both and still keep to one attempt.
        MetaEntity& first = contexts_.meta->CreateEntity();
        first.AddAdsInterstitialRequested("Inactivity");
        UiEntity& second = contexts_.ui->CreateEntity();
        second.AddAdsInterstitialRequested("Background");
        Request();
        EXPECT_EQ(Shown(), noAds ? std::vector<std::string>{} : std::vector<std::string>{"Inactivity"});
        // Both requests must go even when no ads are allowed; otherwise an entity would keep a
        // request that nothing will answer.
        EXPECT_FALSE(first.hasAdsInterstitialRequested() || second.hasAdsInterstitialRequested());
        requests_.DeactivateReactiveSystems();
        first.Destroy();
        second.Destroy();
    }
    // The analytics context is not emptied between the two rounds, so a single entry shows that
    // the round without ads sent no event.
    EXPECT_EQ(Placements("interstitial_time"), std::vector<std::string>{"Inactivity"});
}

// A result makes an interstitial due; only entering the main hangar asks for it, and a tutorial step drops it.
TEST_F(InterstitialTest, AResultAsksForAnInterstitialOnEnteringTheMainHangarUnlessATutorialStepRuns) {
    for (const bool tutorialStep : {false, true}) {
        SCOPED_TRACE(tutorialStep);
        manager_->shown.clear();
        // Both systems are made anew for each round, while the contexts are shared, so the round
        // has to undo its own state at the end.
        InterstitialAfterClaimSetSystem set(contexts_, ads_);
        InterstitialAfterClaimPresentSystem present(contexts_);
        set.ActivateReactiveSystems();
        present.ActivateReactiveSystems();
        requests_.ActivateReactiveSystems();
        contexts_.game->ReplaceGameState(GameState::Result);
        static_cast<engine::ecs::System&>(set).Execute();
        ASSERT_TRUE(contexts_.meta->isInterstitialAfterClaim());

        contexts_.game->ReplaceGameState(GameState::Map);
        // Initialize is called by hand after each state change. In Map it must leave the due mark
        // without a request; after HangarMain it may turn the mark into one.
        present.Initialize();
        EXPECT_FALSE(contexts_.meta->interstitialAfterClaimEntity()->hasAdsInterstitialRequested())
            << "asked for outside the main hangar";
        if (tutorialStep) contexts_.game->SetTutorial(TutorialType{}, TutorialStepInfo{});
        contexts_.game->ReplaceGameState(GameState::HangarMain);
        present.Initialize();
        // The request is served before the presenting system runs, so the advert is attempted
        // first and the due mark is checked for removal afterwards. With a tutorial step running
        // the mark must go too, without an attempt.
        Request();
        static_cast<engine::ecs::System&>(present).Execute();
        EXPECT_EQ(Shown(), tutorialStep ? std::vector<std::string>{} : std::vector<std::string>{"AfterResult"});
        EXPECT_FALSE(contexts_.meta->isInterstitialAfterClaim()) << "the due mark outlived its request";
        set.DeactivateReactiveSystems();
        present.DeactivateReactiveSystems();
        requests_.DeactivateReactiveSystems();
        // Clears what a round may leave in the shared contexts, so that neither a loading entity
        // nor a tutorial carries over to the next one.
        if (UiEntity* loading = contexts_.ui->loadingEntity()) loading->Destroy();
        if (contexts_.game->hasTutorial()) contexts_.game->RemoveTutorial();
    }
}

// Each idle period asks once, unless the loading view stands; the next period starts either way.
TEST_F(InterstitialTest, EachIdlePeriodAsksOnceUnlessTheScreenIsBusy) {
    InterstitialForIdleSystem idle(contexts_, ads_);
    idle.ActivateReactiveSystems();
    idle.Initialize();
    MetaEntity* timer = contexts_.meta->interstitialForIdleEntity();
    ASSERT_NE(timer, nullptr);
    // The period is taken from the test data's own default rather than written here, so the test
    // follows a change of that default.
    const float period = InGameAbTestData().interstitialIdleIntervalSeconds();
    EXPECT_EQ(timer->timeRemaining().value, period);
    // The busy round comes first because no request system runs here: a request made in the free
    // round would stay on the timer and spoil the busy check.
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy);
        contexts_.ui->isLoading(busy);
        // Removing the component stands for the period running out. The system must then put it
        // back at its full length, whether or not it asked.
        timer->RemoveTimeRemaining();
        static_cast<engine::ecs::System&>(idle).Execute();
        EXPECT_EQ(timer->hasAdsInterstitialRequested(), !busy);
        ASSERT_TRUE(timer->hasTimeRemaining());
        EXPECT_EQ(timer->timeRemaining().value, period);
    }
    EXPECT_EQ(timer->adsInterstitialRequested().analyticShowPlace, "Inactivity");
    idle.DeactivateReactiveSystems();
}

}  // namespace
}  // namespace game
