/*
 * Runs the advertising manager over a fake network and checks what a show answers, which
 * availability checks reach analytics and which placements the network is asked to display.
 * AdvertisingManagerTest starts the manager, then notes how long the shared analytics log is;
 * AvailabilityChecks reads the log from that point. The tests set the network's loaded flags,
 * request shows, and play the network's part by invoking its respond, show and hide callbacks by
 * hand. An ad that has been shown stays open until its hide is reported, so later steps of a test
 * depend on earlier ones.
 */
#include "modules/advertising/ads/advertising_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "modules/framework/abstraction/module_events.h"
#include "modules/platform/application_state.h"
#include "tests/modules/advertising/ads/ad_fixture.h"

namespace modules::advertising {
namespace {

using testing::AdManagerFixture;
using testing::FakeNetwork;
using Result = AdActionResultType;

// The availability checks sent since the test began: "placement|status|error".
std::vector<std::string> AvailabilityChecks(std::size_t since) {
    std::vector<std::string> checks;
    const auto& calls = analytics::testing::LocatorProcessor().calls;
    for (std::size_t i = since; i < calls.size(); ++i) {
        const std::string& call = calls[i];
        if (call.find("_availability_check ") == std::string::npos) continue;
        // A field runs from behind "name=" to the next comma. With "placement=shop_chest," at
        // position 0 the comma is at 20, and 20 - 0 - 9 - 1 takes 10 characters. For the last
        // field end is npos, and substr stops at the end of the text. A missing field gives an
        // empty part, so both bars stay.
        const auto field = [&](const std::string& name) {
            const auto at = call.find(name + "=");
            if (at == std::string::npos) return std::string();
            const auto end = call.find(',', at);
            return call.substr(at + name.size() + 1, end - at - name.size() - 1);
        };
        checks.push_back(field("placement") + "|" + field("ad_availability_status") + "|" + field("error_description"));
    }
    return checks;
}

class AdvertisingManagerTest : public ::testing::Test {
protected:
    AdvertisingManagerTest() {
        fixture.Start({network});
        // Taken after Start, so that calls recorded while the manager starts are not counted as
        // the test's own.
        since = analytics::testing::LocatorProcessor().calls.size();
    }
    // What a show answers at once; an ad that shows answers when it closes, after this has returned.
    std::optional<Result> Show(AdModule module, const char* placement) {
        // Without the reset, an ad that is still open would seem to have answered with the
        // previous show's result.
        answer_.reset();
        fixture.manager->TryShowAdByModule(module, placement, [this](Result r) { answer_ = r; });
        return answer_;
    }

    std::optional<Result> answer_;  // before the fixture, so that an answer given while it goes still lands
    AdManagerFixture fixture;
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    std::size_t since = 0;
};

TEST_F(AdvertisingManagerTest, ALostShowNamesTheLastLoadErrorUntilALoadSucceeds) {
    network->interstitial->InvokeOnAdRespond(0, Result::Error, "timeout", "unit", "");
    EXPECT_EQ(Show(AdModule::Interstitial, "shop_chest"), Result::NotAvailable);
    network->interstitial->InvokeOnAdRespond(0, Result::Success, "", "unit", "net");
    // The load was reported as a success, but with no ad at hand this show is lost too, now
    // without a load error to name.
    network->interstitial->loaded = false;
    EXPECT_EQ(Show(AdModule::Interstitial, "shop_chest"), Result::NotAvailable);
    EXPECT_EQ(AvailabilityChecks(since), (std::vector<std::string>{"shop_chest|False|BlockedBy_NoAdAvailable_timeout",
                                                                   "shop_chest|False|BlockedBy_NoAdAvailable"}));
    EXPECT_EQ(fixture.manager->analyticsTracker().GetAdCounterByModule(AdModule::Interstitial), 3);
}

TEST_F(AdvertisingManagerTest, AnInterstitialWithinTheDelayIsRefusedWithoutAnyCheck) {
    network->interstitial->loaded = true;
    network->video->loaded = true;
    EXPECT_FALSE(Show(AdModule::RewardedVideo, "shop_gems").has_value());  // waits for the close
    std::vector<bool> muted;
    auto sound = general::ioc::EventDispatcher::Subscribe<abstraction::ChangeSoundStateEvent>(
        [&](const abstraction::ChangeSoundStateEvent& event) { muted.push_back(event.isMuted()); });
    network->video->InvokeOnAdShow(Result::Success, 0, "", "unit");
    // Even a video that ends in an error restarts the interstitial delay and gives the sound back.
    network->video->InvokeOnAdHide(Result::Error, "", "unit");
    EXPECT_EQ(muted, (std::vector<bool>{true, false}));
    // The handler writes to a local list, so it must be gone before the test returns. The EXPECT
    // above carries on after a failure and still reaches this line.
    general::ioc::EventDispatcher::Unsubscribe(sound);

    // The video's show may have left checks of its own, so the count is compared before and after
    // the refusal.
    const auto before = AvailabilityChecks(since).size();
    EXPECT_EQ(Show(AdModule::Interstitial, "chest_timer"), Result::NotAvailable);
    EXPECT_EQ(AvailabilityChecks(since).size(), before);
    EXPECT_TRUE(network->interstitial->shown.empty());
    fixture.Pass(8);
    EXPECT_FALSE(Show(AdModule::Interstitial, "chest_timer").has_value());
    EXPECT_EQ(network->interstitial->shown, std::vector<std::string>{"chest_timer"});
}

TEST_F(AdvertisingManagerTest, AVideoWhileAnInterstitialShowsIsBlockedAsShowing) {
    network->interstitial->loaded = true;
    network->video->loaded = true;
    // No hide is reported after this, so a full-screen ad is showing for the rest of the test.
    Show(AdModule::Interstitial, "Default");
    std::string error;
    EXPECT_FALSE(fixture.manager->IsAdModuleByPlacementAvailable(
        AdModule::RewardedVideo, "shop_coins", [&](AdModule, const std::string&, const std::string& e) { error = e; }));
    EXPECT_EQ(error, "AdIsShowing");
    const auto before = AvailabilityChecks(since).size();
    EXPECT_EQ(Show(AdModule::RewardedVideo, "shop_coins"), Result::NotAvailable);
    // The video's own "Default" rule fails while a full-screen ad shows, so the placement does not pass by its rules
    // and the lost show is not reported.
    EXPECT_EQ(AvailabilityChecks(since).size(), before);
}

TEST_F(AdvertisingManagerTest, TwoLocksOfTheBannerNeedTwoUnlocks) {
    fixture.player->level = 2001;
    network->banner->loaded = true;
    EXPECT_EQ(Show(AdModule::Banner, "Default"), Result::Success);
    EXPECT_TRUE(fixture.manager->IsBannerShowing());
    // Locks add up even under one key: two locks, then one unlock, still leave the banner hidden.
    // The second unlock brings it back without another show request.
    fixture.manager->LockAd(AdModule::Banner, "popup");
    fixture.manager->LockAd(AdModule::Banner, "popup");
    EXPECT_FALSE(fixture.manager->IsBannerShowing());
    fixture.manager->UnlockAd(AdModule::Banner, "popup");
    EXPECT_FALSE(fixture.manager->IsBannerShowing());
    fixture.manager->UnlockAd(AdModule::Banner, "popup");
    EXPECT_TRUE(fixture.manager->IsBannerShowing());
}

TEST_F(AdvertisingManagerTest, ComingBackFromTheBackgroundAsksForTheBackgroundInterstitialOnce) {
    network->interstitial->loaded = true;
    platform::KvApplicationStateRegister::ApplicationChangedState(false);  // away: nothing
    testing::StepScheduler();
    EXPECT_TRUE(network->interstitial->shown.empty());
    platform::KvApplicationStateRegister::ApplicationChangedState(true);
    EXPECT_TRUE(network->interstitial->shown.empty());  // not at once
    // The show waits for the scheduler. After two steps the list holds one entry, so one return to
    // the foreground does not ask again in the next step.
    testing::StepScheduler();
    testing::StepScheduler();
    EXPECT_EQ(network->interstitial->shown, std::vector<std::string>{"Background"});
}

TEST_F(AdvertisingManagerTest, TheManagerStartsOnlyWithAbTestData) {
    // Only the settings are bound in this container, so the manager finds no A/B data. It is
    // separate from the fixture's manager, which has already started.
    general::ioc::ServiceContainer container;
    auto settings = std::make_shared<AdvertisingManagerSettings>();
    settings->SetAdServices({network});
    general::ioc::CreateService<AdvertisingManagerSettings>(container, settings)
        .BindTo<abstraction::IAdvertisingManagerSettings>()
        .AsSingleton();
    AdvertisingManager manager;
    std::optional<InitializationStatus> failed;
    manager.InitializeService(
        container, [] { FAIL() << "started without A/B data"; },
        [&](auto&, InitializationStatus status) { failed = status; });
    // No frame is stepped in between, so the failure is reported before InitializeService returns.
    EXPECT_EQ(failed, InitializationStatus::Failed);
    EXPECT_FALSE(manager.initializeRequested());
}

}  // namespace
}  // namespace modules::advertising
