/*
 * Runs the ad manager through the mediation service against a simulated ad network and checks what
 * the caller and the show and hide listeners hear. RewardedRig installs the simulated SDK, builds
 * the service on it and starts the manager; later events arrive as the scheduler is stepped.
 * Without a dialog layer the outcome is set in advance through SetAnswer. With one, a card is
 * drawn and its countdown or skip button decides, and frames of the engine loop move time on.
 */
#include "desktop/standins/ads/ad_network_stand_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "desktop/standins/platform/dialog_layer.h"
#include "modules/advertising/ads/max_advertising_service.h"
#include "tests/modules/advertising/ads/ad_fixture.h"
#include "tests/modules/platform/dialog_fixture.h"

namespace modules::advertising {
namespace {

using desktop::standins::AdAnswer;
using desktop::standins::AdNetworkStandIn;
using Result = AdActionResultType;

KvMaxSettings DeploymentSettings() {
    KvMaxSettings settings;
    settings.SdkKey = "test-key";
    settings.InterstitialId = "inter-unit";
    settings.RewardedId = "video-unit";
    settings.BannerId = "banner-unit";
    return settings;
}

// The game's ad manager over the ad network and the offline mediation service.
struct RewardedRig {
    // The SDK is installed before the service is built, so the service finds it in place. The
    // service also receives the address of settings, so a rig must stay where it was constructed.
    explicit RewardedRig(desktop::standins::DialogLayer* dialogs) : sdk(std::make_shared<AdNetworkStandIn>(dialogs)) {
        AdMediationSdk::Install(sdk);
        network = std::make_shared<MaxAdvertisingServiceImplementor>(&settings);
    }
    // Teardown runs from user to used. The manager was given the network, so it goes first;
    // dropping the network then lets the service end while the SDK is still installed, and the SDK
    // is withdrawn last.
    ~RewardedRig() {
        fixture.manager.reset();
        network.reset();
        AdMediationSdk::Install(nullptr);
    }
    void Start() {
        fixture.Start({network});
        // The signals belong to the manager, which exists only once the fixture has started, so
        // the listeners are connected after that.
        shows = fixture.manager->onAdShow().Connect([this](AdModule, Result result) { showResults.push_back(result); });
        hides = fixture.manager->onAdHide().Connect([this](AdModule, Result result) { hideResults.push_back(result); });
        Steps(3);  // the first loads answer
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) testing::StepScheduler();
    }
    // Clears the previous answer first so that an old result cannot pass for a new one. The
    // returned value is what has been answered by the time the call ends; it is empty when the
    // outcome needs further steps, and the tests then read answer later.
    std::optional<Result> Show(const char* placement = "shop_gems") {
        answer.reset();
        fixture.manager->TryShowAdByModule(AdModule::RewardedVideo, placement, [this](Result r) { answer = r; });
        return answer;
    }
    bool Available(const char* placement = "shop_gems") {
        return fixture.manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, placement, nullptr);
    }

    testing::AdManagerFixture fixture;
    KvMaxSettings settings = DeploymentSettings();
    std::shared_ptr<AdNetworkStandIn> sdk;
    std::shared_ptr<MaxAdvertisingServiceImplementor> network;
    std::optional<Result> answer;
    std::vector<Result> showResults;
    std::vector<Result> hideResults;
    engine::Connection shows;
    engine::Connection hides;
};

// Separates three audiences of one show: the caller's callback, the show listeners and the hide
// listeners. A skipped video makes the difference plain: its show succeeds, while the hide and the
// caller both get Skip.
struct AnswerCase {
    AdAnswer answer;
    bool available;
    std::optional<Result> result;  // what the caller hears
    std::vector<Result> shows;
    std::vector<Result> hides;
};

class RewardedVideoAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RewardedVideoAnswerTest, TheCallerHearsHowTheVideoEnded) {
    RewardedRig rig(nullptr);
    // Set before Start because the answer also governs loading: with None there must be no video
    // available once the first loads have been answered.
    rig.sdk->SetAnswer(GetParam().answer);
    rig.Start();
    EXPECT_EQ(rig.Available(), GetParam().available);
    rig.Show();
    rig.Steps(3);
    EXPECT_EQ(rig.answer, GetParam().result);
    EXPECT_EQ(rig.showResults, GetParam().shows);
    EXPECT_EQ(rig.hideResults, GetParam().hides);
    // Holds for each outcome, the failed and refused shows included: a full-screen flag left set
    // would block later ads.
    EXPECT_FALSE(rig.fixture.manager->isFullScreenAdShowing());
}

// A failed show reports Error to the show listeners and produces no hide, since nothing was on
// screen. With None the manager refuses before the network is involved, so the caller gets
// NotAvailable and both listener lists stay empty.
INSTANTIATE_TEST_SUITE_P(
    Answers, RewardedVideoAnswerTest,
    ::testing::Values(AnswerCase{AdAnswer::Watch, true, Result::Success, {Result::Success}, {Result::Success}},
                      AnswerCase{AdAnswer::Skip, true, Result::Skip, {Result::Success}, {Result::Skip}},
                      AnswerCase{AdAnswer::Fail, true, Result::Error, {Result::Error}, {}},
                      AnswerCase{AdAnswer::None, false, Result::NotAvailable, {}, {}}));

TEST(RewardedVideoTest, AWatchedVideoLoadsTheNextOneAndIsCounted) {
    RewardedRig rig(nullptr);
    rig.sdk->SetAnswer(AdAnswer::Watch);
    rig.Start();
    rig.Show();
    rig.Steps(3);
    EXPECT_TRUE(rig.Available());
    // The recorder is shared by the whole process and its entries are strings, so the check looks
    // for the event name anywhere inside any entry.
    const auto& calls = analytics::testing::LocatorProcessor().calls;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.find("max_video_show") != std::string::npos; }));
}

TEST(RewardedVideoTest, InterstitialsHaveNoFillUnlessAsked) {
    RewardedRig rig(nullptr);
    rig.Start();
    EXPECT_FALSE(rig.fixture.manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "shop_chest", nullptr));
    // Without fill the network keeps asking, after a growing pause.
    EXPECT_FALSE(rig.fixture.manager->lastAdRequestErrors().at(AdModule::Interstitial).empty());

    // This rig installs its own SDK, store and clock over those of the first, which is why the
    // first is not asked anything from here on.
    RewardedRig filled(nullptr);
    // Fill is switched on before Start so that the very first interstitial request already
    // succeeds.
    filled.sdk->SetInterstitialFill(true);
    filled.Start();
    EXPECT_TRUE(filled.fixture.manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "shop_chest", nullptr));
}

// The card drawn by the engine: its countdown, and its skip button.
class RewardedVideoCardTest : public platform::DialogTest {
protected:
    RewardedVideoCardTest() {
        // Ties the shared scheduler to the test's loop, so running Frames advances ad events as
        // well as the drawn card, and no explicit Steps are needed after a show.
        std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())->AttachTo(loop);
    }
    // A member of the test fixture, so it outlives the rig that each test body creates and hands
    // its address to.
    desktop::standins::DialogLayer dialogs{world, resources};
};

TEST_F(RewardedVideoCardTest, WatchingToTheEndRewards) {
    RewardedRig rig(&dialogs);
    rig.Start();
    rig.Show("double_reward");
    Frames(2);
    ASSERT_TRUE(rig.sdk->isCardShowing());
    EXPECT_TRUE(Visible("Rewarded video"));
    EXPECT_TRUE(Visible("Test ad. Your reward comes in 3 s"));
    // Counts from the show: after 2 frames the card says 3 s, after 72 it says 2 s, and after 202
    // the countdown has run out and the card is gone.
    Frames(70);
    EXPECT_TRUE(Visible("Test ad. Your reward comes in 2 s"));
    // The reward must not be granted while the countdown is still running.
    EXPECT_FALSE(rig.answer.has_value());
    Frames(130);
    EXPECT_FALSE(rig.sdk->isCardShowing());
    EXPECT_EQ(dialogs.openCount(), 0u);
    EXPECT_EQ(rig.answer, Result::Success);
    EXPECT_EQ(rig.hideResults, std::vector<Result>{Result::Success});
}

TEST_F(RewardedVideoCardTest, SkippingGivesNoReward) {
    RewardedRig rig(&dialogs);
    rig.Start();
    rig.Show("fuel_refill");
    Frames(2);
    ASSERT_TRUE(Visible("Skip, no reward"));
    Tap("Skip, no reward");
    Frames(2);
    EXPECT_EQ(rig.answer, Result::Skip);
    EXPECT_EQ(rig.hideResults, std::vector<Result>{Result::Skip});
    // The card must leave the dialog layer on a skip too, or it would go on covering the game.
    EXPECT_EQ(dialogs.openCount(), 0u);
}

// A player's press on the skip button that is still held when the countdown moves on ends in the skip all the same: the
// card counts down in its own words, and its button stays the one that was pressed.
TEST_F(RewardedVideoCardTest, ASkipHeldWhileTheCountdownMovesOnStillSkips) {
    RewardedRig rig(&dialogs);
    rig.Start();
    rig.Show("fuel_refill");
    // Brings the card close to its first change of text: 40 frames in, it still says 3 s. A press
    // of 30 frames begun here spans the change, and the check 20 frames later finds 2 s with the
    // button still held.
    Frames(40);
    ASSERT_TRUE(Visible("Test ad. Your reward comes in 3 s"));
    std::optional<engine::Vec2> skip;
    for (const auto& item : ui.Items()) {
        // The position is taken once, before the press, and must be found among tappable items so
        // that the touch lands on the button.
        if (item.tappable && item.text == "Skip, no reward") skip = item.pixels.center();
    }
    ASSERT_TRUE(skip.has_value());
    // Start and end are the same point, which makes the drag a press held in place.
    input.InjectDrag(*skip, *skip, 30);
    Frames(20);
    EXPECT_TRUE(Visible("Test ad. Your reward comes in 2 s")) << "held past the first second";
    while (input.pendingFrames() > 0) Frames(1);
    // The release has been consumed by now; these frames let the skip travel to the caller and the
    // card close.
    Frames(2);
    EXPECT_EQ(rig.answer, Result::Skip);
    EXPECT_EQ(dialogs.openCount(), 0u);
}

}  // namespace
}  // namespace modules::advertising
