/*
 * Drives the interstitial, banner and cross-promotion controllers directly, without a manager
 * above them. The test brings the fake networks up and raises their ad events by hand, then checks
 * which network was used, what the callers heard and what was counted. A controller must be given
 * its networks before they initialize, because a fake network announces itself just once, during
 * that call.
 */
#include "modules/advertising/ads/advertising_controllers.h"

#include <gtest/gtest.h>

#include "tests/modules/advertising/ads/ad_fixture.h"

namespace modules::advertising {
namespace {

using testing::FakeNetwork;
using Result = AdActionResultType;

// Holds what the controllers need around them: a preferences store and an analytics tracker. It is
// declared first in each test so that it is destroyed after the controllers.
struct Controllers {
    Controllers() {
        general::CustomPlayerPrefs::UseStore(&store);
        analytics::testing::Device();
        analytics::testing::LocatorProcessor();
    }
    // Runs before store is destroyed, so the global preferences are not left pointing at a dead
    // object.
    ~Controllers() { general::CustomPlayerPrefs::UseStore(nullptr); }
    engine::storage::SettingsStore store;
    AdAnalyticsTracker tracker;
};

TEST(AdvertisingControllersTest, TheNetworkThatCameUpFirstShowsAndALoadKeepsItsAdId) {
    Controllers rig;
    auto late = std::make_shared<FakeNetwork>();
    auto early = std::make_shared<FakeNetwork>();
    InterstitialController controller([] { return std::string(); });
    controller.Initialize({late, early}, rig.tracker);
    // The reverse of the order in the list above, so the test can tell start-up order from listing
    // order.
    early->Initialize();
    late->Initialize();
    early->interstitial->loaded = true;
    late->interstitial->loaded = true;

    early->interstitial->InvokeOnAdRespond(0, Result::Success, "", "unit-7", "net");
    // A failed load must not overwrite the ad id of the successful one: unit-7 stays although
    // unit-8 came later.
    early->interstitial->InvokeOnAdRespond(0, Result::Error, "no fill", "unit-8", "");
    ASSERT_EQ(controller.advertisingServiceInfos().size(), 2u);
    EXPECT_EQ(controller.advertisingServiceInfos()[0].advertisingService, early);
    EXPECT_EQ(controller.advertisingServiceInfos()[0].unitId, "unit-7");

    controller.ShowInterstitial("shop_chest", nullptr);
    EXPECT_EQ(early->interstitial->shown, std::vector<std::string>{"shop_chest"});
    EXPECT_TRUE(late->interstitial->shown.empty());
    // A second show while one is on screen is refused.
    std::optional<Result> second;
    // The first show has not been reported as hidden, so the controller still counts it as on
    // screen and answers during the call.
    controller.ShowInterstitial("shop_cards", [&](Result r) { second = r; });
    EXPECT_EQ(second, Result::NotAvailable);
}

TEST(AdvertisingControllersTest, ABannerShownOrHiddenTwiceAnswersSuccessAtOnce) {
    Controllers rig;
    auto network = std::make_shared<FakeNetwork>();
    BannerController controller;
    controller.Initialize({network}, rig.tracker);
    std::optional<Result> hidden;
    controller.HideBanner([&](Result r) { hidden = r; });
    EXPECT_EQ(hidden, Result::Success);  // nothing was showing

    network->Initialize();
    network->banner->loaded = true;
    std::optional<Result> first;
    controller.ShowBanner("Default", [&](Result r) { first = r; });
    // The request has gone out but the network has not confirmed it, so the caller must still be
    // waiting.
    EXPECT_FALSE(first.has_value());  // answered by the network's show
    network->banner->InvokeOnAdShow(Result::Success, 0, "", "banner");
    EXPECT_EQ(first, Result::Success);
    std::optional<Result> again;
    // Answered without a new request to the network, which is why its list still holds one show
    // below.
    controller.ShowBanner([&](Result r) { again = r; });
    EXPECT_EQ(again, Result::Success);
    EXPECT_EQ(network->banner->shown.size(), 1u);
}

TEST(AdvertisingControllersTest, TheCrossPromotionDayLastsExactly86400Seconds) {
    Controllers rig;
    std::int64_t now = 1'000'000;
    CrossPromoController controller([&] { return now; });
    controller.SetFirstInterstitialShownDataInSeconds(static_cast<std::int32_t>(now));
    controller.SetCountInterstitialShownPerDay(3);
    // Now exactly 86400 seconds after the first show, which still belongs to the same day, so the
    // count stays 3. One second more, 86401, starts a new day and sets it to 0.
    now += 86400;
    controller.UpdateInterstitialDailyData();
    EXPECT_EQ(controller.CountInterstitialShownPerDay(), 3);
    now += 1;
    controller.UpdateInterstitialDailyData();
    EXPECT_EQ(controller.CountInterstitialShownPerDay(), 0);
}

}  // namespace
}  // namespace modules::advertising
