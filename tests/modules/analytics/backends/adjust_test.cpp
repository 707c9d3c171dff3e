#include "modules/analytics/backends/adjust_analytics_service_implementor.h"

#include "modules/analytics/backends/kv_adjust_settings.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/analytics/backends/backends_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::adjust {
namespace {

using general::services_initialization::IInitializable;
using general::services_initialization::InitializationStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdjustTest : public analytics::testing::BackendsTest {
protected:
    AdjustTest() {
        settings_.appToken = "app-token";
        // "purchase" is listed twice with different tokens, so the tests can tell which entry is
        // used.
        settings_.eventTokenList = {{"purchase", "tok1"}, {"level_up", "tok2"}, {"purchase", "tok3"}};
    }
    KvAdjustSettings settings_;
};

TEST_F(AdjustTest, TheSdkRefusesToStartBeforeConsentAndStartsOnlyOnce) {
    {
        // The refusal is both logged and turned into a request to quit, which the fixture counts.
        testsupport::ExpectedError refused("You should call SetUserConsent method before Initialize!");
        KvAdjustManager::Initialize(settings_, "device-1");
    }
    EXPECT_EQ(quits_, 1);
    // Puts the facade back to its unstarted state, so that what follows is a first start.
    KvAdjustManager::Reset();

    AdjustAnalyticsServiceImplementor backEnd(settings_);
    std::vector<InitializationStatus> reports;
    const auto connection = backEnd.onServiceInitialized().Connect(
        [&](IInitializable&, InitializationStatus status) { reports.push_back(status); });
    backEnd.SetUserConsent(true);
    backEnd.SetDeviceId("device-1");
    backEnd.Initialize();
    EXPECT_THAT(reports, ElementsAre(InitializationStatus::Success)) << "reported before Initialize returns";
    int raised = 0;
    // Connected after the first start, so the counter can rise only through a second one. That
    // call returns without raising the event and leaves device-1 in place.
    const auto again = KvAdjustManager::OnAdjustInit([&](bool) { ++raised; });
    KvAdjustManager::Initialize(settings_, "device-2");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(KvAdjustManager::cachedDeviceId(), "device-1");
    const auto starts = LinesOf("attribution", "start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].find("app-token"), std::string::npos) << "the application token is never written down";
}

TEST_F(AdjustTest, OnlyEventsWithATokenReachTheSdkAndARepeatedNameKeepsItsFirstToken) {
    // The switch belongs to the logger and not to the fixture, so the test turns it off again
    // itself. The checks in between are EXPECTs, which do not return early and skip that.
    engine::log::SetDebugEnabled(true);
    KvAdjustManager::SetUserConsent(true);
    KvAdjustManager::Initialize(settings_, "device-1");
    {
        // The repeated name is reported when an event is logged, not by Initialize, so the
        // expectation surrounds this call. The line written carries tok1, the first of the two.
        testsupport::ExpectedError repeated("[AdjustManager] eventToken with name: purchase already exists!");
        KvAdjustManager::LogRichEvent("purchase", {{"sku", "gems"}, {"price", "1"}});
    }
    // An event without a value still gets a parameter, param_1 with an empty text. The
    // session_start after it has no token and leaves no line.
    KvAdjustManager::LogEvent("level_up", std::nullopt);
    KvAdjustManager::LogRichEvent("session_start", {});
    EXPECT_THAT(
        LinesOf("attribution", "event"),
        ElementsAre(R"({"service":"attribution","kind":"event","token":"tok1","params":{"sku":"gems","price":"1"}})",
                    R"({"service":"attribution","kind":"event","token":"tok2","params":{"param_1":""}})"));
    engine::log::SetDebugEnabled(false);
}

TEST_F(AdjustTest, EveryConversionIsAdRevenueAndAHeldOnesRealNumberCounts) {
    AdjustAnalyticsServiceImplementor backEnd(settings_);
    // The source, unit and format are given under one set of names and written under another:
    // ad_source becomes network. The value is a real number and arrives as 0.125, which binary
    // floating point holds exactly. The currency is an integer here, and the line says USD
    // instead.
    backEnd.SendConversionEvent("ad_impression", {{"ad_platform", std::string("max")},
                                                  {"ad_source", std::string("net")},
                                                  {"ad_unit_name", std::string("u1")},
                                                  {"ad_format", std::string("INTER")},
                                                  {"value", 0.125},
                                                  {"placement", std::string("")},
                                                  {"currency", std::int64_t{7}}});
    EXPECT_THAT(
        LinesOf("attribution", "ad_revenue"),
        ElementsAre(R"({"service":"attribution","kind":"ad_revenue","source":"ad_mediation","revenue":0.125,)"
                    R"("currency":"USD","network":"net","unit":"u1","placement":"","params":{"ad_format":"INTER"}})"));
}

TEST_F(AdjustTest, TheAttributionIdFallsBackToTheOneStoredEarlier) {
    // Stored directly, as an earlier run would have left it. Once the SDK has started, its own id
    // is preferred and replaces the stored one.
    general::CustomPlayerPrefs::SetString(KvAdjustManager::AdjustIdKey, "stored-id");
    EXPECT_EQ(KvAdjustManager::GetAdjustUID(), "stored-id") << "the SDK has none before it starts";
    KvAdjustManager::SetUserConsent(true);
    KvAdjustManager::Initialize(settings_, "device-1");
    EXPECT_EQ(KvAdjustManager::GetAdjustUID(), "attribution-1");
    EXPECT_EQ(general::CustomPlayerPrefs::GetString(KvAdjustManager::AdjustIdKey), "attribution-1");
}

}  // namespace
}  // namespace modules::adjust
