/*
 * Checks the adapter between the ad manager and the mediation SDK: which ad kinds it offers, how
 * its start fails, how it retries loads and how it writes revenue. MaxAdapterTest installs a new
 * offline SDK for each test, and this must happen before an adapter is built or started. Retries
 * run on the scheduler, so the tests move time with Step and collect what the adapter's signals
 * report.
 */
#include "modules/advertising/ads/max_advertising_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop/standins/ads/ad_network_stand_in.h"
#include "engine/base/log.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/support/logged_errors.h"

namespace modules::advertising {
namespace {

using general::services_initialization::InitializationStatus;

void Step(float seconds) {
    std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())->FrameStep(seconds, seconds);
}

class MaxAdapterTest : public ::testing::Test {
protected:
    MaxAdapterTest() { AdMediationSdk::Install(sdk_); }
    // The installed SDK is global, so it is taken out again for the tests that follow.
    ~MaxAdapterTest() override { AdMediationSdk::Install(nullptr); }

    std::shared_ptr<desktop::standins::AdNetworkStandIn> sdk_ =
        std::make_shared<desktop::standins::AdNetworkStandIn>(nullptr);
};

TEST_F(MaxAdapterTest, WithoutTheSettingsAssetThereAreNoAdsAndTheStartFails) {
    engine::log::SetDebugEnabled(true);
    {
        // Declared before the adapter, so that an error logged by its constructor is expected too.
        // The inner scope ends both while debug logging is still on.
        testsupport::ExpectedError missing("Need KvMaxSettings");
        MaxAdvertisingServiceImplementor network(nullptr);
        EXPECT_TRUE(network.supportedAdsModules().empty());
        std::vector<InitializationStatus> reports;
        auto watch =
            network.onServiceInitialized().Connect([&](general::services_initialization::IInitializable&,
                                                       InitializationStatus status) { reports.push_back(status); });
        network.Initialize();
        EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
    }
    engine::log::SetDebugEnabled(false);
}

TEST_F(MaxAdapterTest, OnlyKindsWithAnAdUnitAreOffered) {
    KvMaxSettings settings;
    settings.SdkKey = "key";
    settings.InterstitialId = "inter";
    settings.RewardedId = "video";
    // The video has an ad unit but is switched off, and the banner was given none, so the
    // interstitial alone remains.
    settings.IsRewardedEnabled = false;
    MaxAdvertisingServiceImplementor network(&settings);
    ASSERT_EQ(network.supportedAdsModules().size(), 1u);
    EXPECT_EQ(network.supportedAdsModules()[0]->adModule(), AdModule::Interstitial);
}

TEST_F(MaxAdapterTest, FailedLoadsAreRetriedAfterADoublingPauseOfAtMostSixtyFourSeconds) {
    KvMaxSettings settings;
    settings.SdkKey = "key";
    settings.InterstitialId = "inter";  // the stand-in has no interstitial fill
    MaxAdvertisingServiceImplementor network(&settings);
    auto& interstitial = dynamic_cast<EventAdsImplementor&>(*network.supportedAdsModules()[0]);
    std::vector<float> failuresAt;
    float now = 0;
    auto watch =
        interstitial.onAdRespond().Connect([&](IAdvertisingService&, AdModule, std::int32_t, AdActionResultType result,
                                               const std::string&, const std::string&, const std::string&) {
            if (result == AdActionResultType::Error) failuresAt.push_back(now);
        });
    network.Initialize();
    // Eight failures give seven pauses, 190 seconds in all. The 2600 ticks of 0.1 seconds allow
    // 260, so the loop ends even if the retries stop.
    for (int tick = 0; tick < 2600 && failuresAt.size() < 8; ++tick) {
        Step(0.1f);
        now += 0.1f;
    }
    ASSERT_EQ(failuresAt.size(), 8u);
    const std::vector<float> waits{2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Time is known only to a tick of 0.1 seconds, and the float sum drifts a little, hence
        // the tolerance.
        EXPECT_NEAR(failuresAt[i + 1] - failuresAt[i], waits[i], 0.25f) << "after failure " << i + 1;
    }
}

TEST(MaxUtilsTest, RevenueIsWrittenInTheGeneralNumberForm) {
    struct Case {
        double revenue;
        const char* text;
    };
    // Down to 0.0001 the number is written out; below that it takes an exponent of at least two
    // digits, so 0.00001 becomes 1E-05. Zeros at the end are dropped.
    for (const Case c : {Case{0.00001, "1E-05"}, Case{0.0123, "0.0123"}, Case{0.000015, "1.5E-05"}, Case{0, "0"},
                         Case{1.25, "1.25"}, Case{0.0001, "0.0001"}}) {
        EXPECT_EQ(MaxUtils::FormatRevenue(c.revenue), c.text) << c.revenue;
    }
}

TEST_F(MaxAdapterTest, TheRevenueRecordKeepsItsMembersInOrderWithANullSegment) {
    MediationAdInfo info;
    info.adUnitIdentifier = "video";
    info.networkName = "house";
    info.revenue = 0.00001;
    const std::string record = MaxUtils::GetRevenueInfo(AdModule::RewardedVideo, info);
    // Position 0 means that the record starts with these members in this order. The country's
    // value is left open.
    EXPECT_EQ(record.find("{\"ad_format\":\"RewardedVideo\",\"country_code\":"), 0u) << record;
    EXPECT_NE(record.find("\"revenue\":\"1E-05\""), std::string::npos) << record;
    EXPECT_NE(record.find("\"user_segment\":null"), std::string::npos) << record;
    EXPECT_LT(record.find("\"app_version\""), record.find("\"waterfall_info_test_name\""));
}

}  // namespace
}  // namespace modules::advertising
