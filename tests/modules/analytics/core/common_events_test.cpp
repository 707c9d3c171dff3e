/*
 * Checks the static helpers that build the common analytics events, by looking at what arrives at
 * a recording processor shared by all the tests. Calls are compared as text lines in `calls` or as
 * name and value pairs in `eventParameters`, and order matters in both. Counters live in the data
 * state service and the session id in static state, so the fixture resets both before each test.
 * The helpers decide for themselves whether a count is worth an event, which is why many tests
 * list inputs that must send nothing.
 */
#include "modules/analytics/core/common_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "modules/analytics/core/analytics_core_types.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/data_state_service.h"
#include "tests/modules/analytics/core/recording_processor.h"

namespace modules::analytics {
namespace {

using general::CustomPlayerPrefs;
using general::abstraction::AdActionResultType;
using general::abstraction::AdModule;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingProcessor;

// Returned by reference, so the fixture clears the very recording that the tests read.
RecordingProcessor& Processor() { return testing::LocatorProcessor(); }

std::vector<std::string> Names(const abstraction::EventParameters& parameters) {
    std::vector<std::string> names;
    for (const auto& [name, value] : parameters) names.push_back(name);
    return names;
}

// The marker for a missing name differs from an empty string, so a parameter sent empty can be
// told from one not sent at all.
std::string Value(const abstraction::EventParameters& parameters, const std::string& name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) return value;
    }
    return "<absent>";
}

class CommonEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomPlayerPrefs::UseStore(&store_);
        for (const auto path : {CommonEvents::ShownInterstitials, CommonEvents::ShownRewardedVideos,
                                CommonEvents::ShownInterstitialsAndRewardedVideos, CommonEvents::EarnedSoftCurrency,
                                CommonEvents::EarnedSoftCurrencyChunks, CommonEvents::UnlockedSkins}) {
            // The data state service outlives a single test, so a count left by an earlier one
            // would shift the steps at which events are sent.
            general::DataStateService::Instance()->Remove(path);
        }
        CommonEvents::ResetSession();
        // The recording is cleared last, so nothing sent during set-up counts. Both lists are
        // cleared together because the session test uses one index for both.
        Processor().calls.clear();
        Processor().eventParameters.clear();
    }
    void TearDown() override { CustomPlayerPrefs::UseStore(nullptr); }

    std::vector<std::string>& calls() { return Processor().calls; }

    engine::storage::SettingsStore store_;
};

TEST_F(CommonEventsTest, AdEventsCarryTheSessionOnceOneHasStarted) {
    // Sent before any session, so its session_id is present but empty.
    CommonEvents::SendAdRequest("max", "video", "unit-1", 3);
    CommonEvents::SendSessionStart();
    CommonEvents::SendAdShow("max", "interstitial", AdActionResultType::Success, 120, "", "unit-2", "shop", 4);
    CommonEvents::SendSessionFinish(75);

    ASSERT_EQ(calls().size(), 4u);
    const auto& parameters = Processor().eventParameters;
    // The event name is joined from the network and the ad type. The 24 characters compared
    // include the trailing space, so a longer event name would not pass.
    EXPECT_EQ(calls()[0].substr(0, 24), "event max_video_request ");
    EXPECT_EQ(Value(parameters[0], "session_id"), "") << "no session before the first start";
    const std::string session = Value(parameters[1], "session_id");
    EXPECT_EQ(session, CommonEvents::sessionId());
    // The difference counts the point as well, hence 18 for 17 digits: with 10 characters before
    // the point, the id is 28 long.
    EXPECT_EQ(session.size() - session.find('.'), 18u) << "17 digits after the point: " << session;
    EXPECT_THAT(Names(parameters[2]), ElementsAre("delay", "placement", "unit_id", "status", "error_description",
                                                  "send_time", "session_id", "ad_counter", "eventId"));
    EXPECT_EQ(Value(parameters[2], "status"), "Success");
    EXPECT_EQ(Value(parameters[2], "session_id"), session);
    EXPECT_EQ(calls()[3], "event session_finish time=75,session_id=" + session);
}

TEST_F(CommonEventsTest, ShownAdCountersReportTheFirstAndEveryFifth) {
    // Each ad raises its own counter and a combined one. Four interstitials bring both to 4, and
    // only the 1 is reported. The rewarded video is then the first of its kind and the fifth
    // overall, so it sends two events.
    for (int i = 0; i < 4; ++i) CommonEvents::SendAdShowOptimizationEvent(AdModule::Interstitial);
    CommonEvents::SendAdShowOptimizationEvent(AdModule::RewardedVideo);
    CommonEvents::SendAdShowOptimizationEvent(AdModule::Banner);
    EXPECT_THAT(calls(),
                ElementsAre("event interstitials_shown count=1", "event interstitials_and_rewarded_shown count=1",
                            "event rewarded_shown count=1", "event interstitials_and_rewarded_shown count=5"));
    // The fourth interstitial sent no event but is stored all the same.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(CommonEvents::ShownInterstitials), 4) << "counters are written through";
}

TEST_F(CommonEventsTest, AnImpressionCarriesItsRevenueAndOnlyAPlausibleOneAConversion) {
    const std::string impression =
        R"({"network_name":"net","max_ad_unit_id":"u1","ad_format":"INTER","placement":"shop","country_code":"DE"})";
    struct Case {
        float revenue;
        bool conversion;
    };
    // Both ends of the range count as plausible: 0 and 1 send a conversion, 1.5 and -0.1 don't.
    // The impression goes out in all four cases, so the expected number of calls is 2 or 1.
    for (const Case c : {Case{0.0f, true}, Case{1.0f, true}, Case{1.5f, false}, Case{-0.1f, false}}) {
        calls().clear();
        CommonEvents::SendImpressionData("max", impression, "unit", c.revenue);
        ASSERT_EQ(calls().size(), c.conversion ? 2u : 1u) << c.revenue;
        EXPECT_EQ(calls()[0].substr(0, 32), "impression af_max_ilrd_revenue {") << c.revenue;
    }
    calls().clear();
    CommonEvents::SendImpressionData("max", impression, "unit", 0.5f);
    // Fields come from the JSON under other names, such as network_name as ad_source. Those
    // missing there, such as network_placement, are sent empty rather than left out, so the set of
    // parameters stays the same.
    EXPECT_EQ(calls()[1],
              "conversion ad_impression ad_platform=s:max,ad_source=s:net,ad_unit_name=s:u1,"
              "ad_format=s:INTER,value=d:0.500000,currency=s:USD,placement=s:shop,network_placement=s:,"
              "waterfall_info_name=s:,waterfall_info_test_name=s:");
    calls().clear();
    // Unreadable data empties the fields taken from it but does not stop the conversion: platform,
    // value and currency are still sent.
    CommonEvents::SendImpressionData("max", "not json", "unit", 0.5f);
    EXPECT_EQ(calls()[1],
              "conversion ad_impression ad_platform=s:max,ad_source=s:,ad_unit_name=s:,ad_format=s:,"
              "value=d:0.500000,currency=s:USD,placement=s:,network_placement=s:,waterfall_info_name=s:,"
              "waterfall_info_test_name=s:");
}

TEST_F(CommonEventsTest, SoftCurrencyIsReportedByTheNewestWholeThousand) {
    // The total goes 999, 1000, 3500, 3510. Reaching 1000 sends 1000; 3500 sends 3000 alone,
    // skipping 2000; 3510 is still in the same thousand and sends nothing.
    CommonEvents::SendEarnedSoftCurrency(999);
    EXPECT_THAT(calls(), IsEmpty());
    CommonEvents::SendEarnedSoftCurrency(1);
    CommonEvents::SendEarnedSoftCurrency(2500);
    CommonEvents::SendEarnedSoftCurrency(10);
    EXPECT_THAT(calls(),
                ElementsAre("event earned_soft_currency amount=1000", "event earned_soft_currency amount=3000"));
}

TEST_F(CommonEventsTest, MatchCountsAreReportedAtFixedStepsUpToTwoHundred) {
    // The numbers 2, 25, 201 and 210 send nothing: 25 lies between the steps 20 and 30, and 210 is
    // past the limit, while 200 itself is still reported.
    for (const int count : {1, 2, 3, 7, 20, 25, 30, 200, 201, 210}) CommonEvents::SendMatchesCount(count);
    EXPECT_THAT(calls(), ElementsAre("event matches_count count=1", "event matches_count count=3",
                                     "event matches_count count=7", "event matches_count count=20",
                                     "event matches_count count=30", "event matches_count count=200"));
}

TEST_F(CommonEventsTest, LevelEventsNameTheLevelOnlyWhenItHasAnIdAndRefuseARepeatedName) {
    // With an empty id the level_id parameter is left out, whereas the empty session_id is still
    // sent. Extra parameters follow the built-in ones.
    CommonEvents::SendLevelStart(4, "", {{"mode", "duel"}});
    CommonEvents::SendLevelFinish(4, 61, CommonEvents::LevelResult::Exit, "L4");
    EXPECT_THAT(calls(), ElementsAre("event level_start level_number=4,session_id=,mode=duel",
                                     "event level_finish level_number=4,time=61,status=Exit,session_id=,level_id=L4"));
    // An extra parameter may not reuse a built-in name. The error comes before anything is sent,
    // so the count of calls stays at 2.
    EXPECT_THROW(CommonEvents::SendLevelStart(5, "", {{"level_number", "6"}}), general::ArgumentError);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(CommonEventsTest, UnlockCountersAlwaysReport) {
    // The skin counter reports at each step, so a count of 2 goes out too, unlike with the ad
    // counters. Playtime is sent as given.
    CommonEvents::SendSkinUnlocking();
    CommonEvents::SendSkinUnlocking();
    CommonEvents::SendPlaytime(15);
    EXPECT_THAT(calls(),
                ElementsAre("event skins_unlocked count=1", "event skins_unlocked count=2", "event playtime count=15"));
}

}  // namespace
}  // namespace modules::analytics
