/*
 * Feeds ad revenues to the tracker one frame at a time and checks which thresholds it reports, for
 * which country group, and what it leaves in the player prefs. The total, the country and its
 * group are stored there, so a second tracker in the same test stands for a later run. The search
 * for the threshold is also checked alone.
 */
#include "modules/analytics/backends/ad_revenue_tracker.h"

#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/analytics/backends/backends_fixture.h"

namespace modules::analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdRevenueTrackerTest : public testing::BackendsTest {
protected:
    // The thresholds of g1 stand highest first, so the tracker can't rely on being given them in
    // ascending order.
    std::shared_ptr<AdRevenueAbTestData> Groups() {
        return std::make_shared<AdRevenueAbTestData>(CountriesGroupsMap{
            {"g1", CountryGroup{{"DE", "FR"}, {0.1f, 0.05f}}},
            {"g2", CountryGroup{{"US"}, {1.0f}}},
        });
    }
    // Adds each revenue on a frame of its own and gathers what was reported.
    std::vector<std::string> Add(AdRevenueTracker& tracker, std::initializer_list<float> revenues,
                                 const std::string& code) {
        std::vector<std::string> reached;
        for (const float revenue : revenues) {
            // Reading the stored group inside the callback shows that it is already written when
            // the report arrives. Four characters keep two decimals: 0.050000 becomes 0.05.
            tracker.AddRevenue(revenue, code, [&](const std::string& group, float value) {
                reached.push_back(group + " " + general::CustomPlayerPrefs::GetString("country_group") + " " +
                                  std::to_string(value).substr(0, 4));
            });
            Step();
        }
        return reached;
    }
};

TEST_F(AdRevenueTrackerTest, EachThresholdThatTheTotalPassesIsReportedOnce) {
    AdRevenueTracker tracker(Groups());
    // The totals run 0.03, 0.06, 0.08, 0.12: the second passes 0.05 and the fourth 0.1. Zero and
    // the negative amount change nothing, and "de" finds DE.
    EXPECT_THAT(Add(tracker, {0.03f, 0.03f, 0.02f, 0.04f, 0.0f, -1.0f}, "de"), ElementsAre("g1 g1 0.05", "g1 g1 0.10"));
    EXPECT_NEAR(general::CustomPlayerPrefs::GetFloat("total_ad_revenue"), 0.12f, 1e-6);
}

TEST_F(AdRevenueTrackerTest, AJumpOverSeveralThresholdsReportsOnlyTheHighest) {
    AdRevenueTracker tracker(Groups());
    EXPECT_THAT(Add(tracker, {0.01f}, "FR"), IsEmpty()) << "below the lowest";
    EXPECT_THAT(Add(tracker, {0.5f}, "FR"), ElementsAre("g1 g1 0.10"));
}

TEST_F(AdRevenueTrackerTest, TheFirstCountryAndItsGroupStayForLaterRuns) {
    {
        AdRevenueTracker tracker(Groups());
        Add(tracker, {0.01f}, "US");
    }
    EXPECT_EQ(general::CustomPlayerPrefs::GetString("country_code"), "US");
    AdRevenueTracker later(Groups());
    // US was stored first, so g2's threshold of 1 applies to the total of 2.01.
    EXPECT_THAT(Add(later, {2.0f}, "DE"), ElementsAre("g2 g2 1.00"))
        << "the impression's country is not looked at again";
}

TEST_F(AdRevenueTrackerTest, ACountryWithoutAGroupHasNoThresholds) {
    AdRevenueTracker tracker(Groups());
    EXPECT_THAT(Add(tracker, {5.0f}, "JP"), IsEmpty());
    EXPECT_EQ(general::CustomPlayerPrefs::GetString("country_group"), "");
    AdRevenueTracker empty(std::make_shared<AdRevenueAbTestData>());
    EXPECT_THAT(Add(empty, {5.0f}, "DE"), IsEmpty());
}

TEST(AdRevenueLowerBound, IsTheGreatestThresholdNotAboveTheTarget) {
    struct Case {
        std::vector<float> values;
        float target;
        bool found;
        float result;
    };
    for (const auto& c : {Case{{}, 1, false, 0}, Case{{0.5f, 1}, 0.4f, false, 0}, Case{{0.5f, 1}, 0.5f, true, 0.5f},
                          Case{{0.5f, 1}, 0.7f, true, 0.5f}, Case{{0.5f, 1}, 3, true, 1}}) {
        // Starting from -1 shows that a failed search still writes 0 to the result.
        float result = -1;
        EXPECT_EQ(AdRevenueTracker::GetLowerBound(c.values, c.target, result), c.found) << c.target;
        EXPECT_EQ(result, c.result) << c.target;
    }
}

}  // namespace
}  // namespace modules::analytics
