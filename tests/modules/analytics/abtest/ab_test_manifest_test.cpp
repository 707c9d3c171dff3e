/*
 * Checks how players are spread over test groups, how manifests are written and read back, and how
 * the demo classes print their data. The picking tests install a seeded generator for the code
 * under test, which makes their outcomes repeatable. One of them judges frequencies over thousands
 * of picks, the other predicts each single pick from a copy of the generator. The manifest and
 * demo tests compare exact text, so field order, letter case and spacing all matter there.
 */
#include "modules/analytics/abtest/ab_test_manifest.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/base/random.h"
#include "engine/base/scoped_install.h"
#include "modules/analytics/abtest/ab_test_demo.h"
#include "modules/analytics/abtest/ab_test_random.h"
#include "tests/modules/analytics/abtest/ab_test_fixture.h"

namespace modules::abtest {
namespace {

// How often each group is picked over many new players; "" counts the players left out.
std::map<std::string, int> Picks(const std::string& groups, int percent, int players = 4000) {
    // The generator is installed by address and so must outlive the guard on the next line. The
    // fixed seed gives the same counts on every run.
    engine::Random random(11);
    const engine::ScopedInstall abTestRandomInstalled(&AbTestRandom::Use, &random);
    AbTestDataModel model;
    model.Percent = percent;
    model.Data = groups;
    std::map<std::string, int> picks;
    // Each player adds to exactly one entry, so the counts sum to the number of players. A group
    // that is never picked gets no entry at all.
    for (int player = 0; player < players; ++player) ++picks[model.PickGroup().first.value_or("")];
    return picks;
}

TEST(AbTestDataModelTest, GroupsArePickedByTheirSharesAmongThePlayersWhoEnter) {
    const struct {
        const char* name;
        std::string groups;
        int percent;
        // Holds only outcomes that should occur, with "" for players left out. A group expected at
        // zero must be omitted, or the size check at the end fails.
        std::map<std::string, double> shares;
    } cases[] = {
        {"all enter, 30 and 70",
         R"({"A": {"distributionPercent": 30}, "B": {"distributionPercent": 70}})",
         100,
         {{"A", 0.3}, {"B", 0.7}}},
        {"shares that leave a gap",
         R"({"A": {"distributionPercent": 30}, "B": {"distributionPercent": 30}})",
         100,
         {{"A", 0.3}, {"B", 0.3}, {"", 0.4}}},
        {"nobody enters", R"({"A": {"distributionPercent": 100}})", 0, {{"", 1.0}}},
        {"half enter", R"({"A": {"distributionPercent": 100}})", 50, {{"A", 0.5}, {"", 0.5}}},
        {"a group without a share is never picked",
         R"({"A": {"distributionPercent": 0}, "B": {"x": 1}, "C": {"distributionPercent": 100}})",
         100,
         {{"C", 1.0}}},
        {"no groups", R"({})", 100, {{"", 1.0}}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const auto picks = Picks(expected.groups, expected.percent);
        int total = 0;
        for (const auto& [group, count] : picks) total += count;
        for (const auto& [group, share] : expected.shares) {
            const auto found = picks.find(group);
            // A missing group counts as 0.0, so it fails the comparison below instead of being
            // skipped.
            const double seen = found == picks.end() ? 0.0 : static_cast<double>(found->second) / total;
            // With 4000 players, 0.03 allows 120 picks either way. For a share of 0.5 the standard
            // deviation is about 0.008, so the margin is nearly four times that; fewer players
            // would need a wider one.
            EXPECT_NEAR(seen, share, 0.03) << "group '" << group << "'";
        }
        // The loop above looks only at expected groups. This catches an extra one, such as "B",
        // which has no share, being picked even once.
        EXPECT_EQ(picks.size(), expected.shares.size());
    }
}

TEST(AbTestDataModelTest, EqualSharesKeepTheDocumentsOrderAndABadShareIsAnError) {
    engine::Random random(3);
    const engine::ScopedInstall abTestRandomInstalled(&AbTestRandom::Use, &random);
    AbTestDataModel model;
    model.Percent = 100;
    model.Data = R"({"Z": {"distributionPercent": 50, "v": 1}, "A": {"distributionPercent": 50, "v": 2}})";
    // Draws below 50 go to the first group of the document, whatever its name.
    for (int player = 0; player < 50; ++player) {
        // A copy taken before each pick foretells its draws without advancing the real generator.
        engine::Random ahead = random;
        // This draw, thrown away, stands for the one that decides whether the player enters; the
        // next one chooses the group. PickGroup must use exactly these two draws in this order, or
        // the copy and the real generator fall out of step.
        ahead.Range(0, 100);
        const int draw = ahead.Range(0, 100);
        const auto [name, data] = model.PickGroup();
        // A draw of 49 gives "Z" and 50 gives "A". Sorting the groups by name would swap them.
        EXPECT_EQ(name, draw < 50 ? "Z" : "A");
        if (name == "Z") {
            // The group's whole object comes back, its share included, with the spaces removed.
            EXPECT_EQ(data, R"({"distributionPercent":50,"v":1})");
        }
    }

    // A share that is text raises an error, unlike an absent share, which merely keeps a group
    // from being picked.
    model.Data = R"({"A": {"distributionPercent": "half"}})";
    EXPECT_THROW(model.PickGroup(), std::runtime_error);
}

TEST(AbTestManifestTest, TheStoredFormReadsBackAndNamesItsAlias) {
    AbTestManifest manifest;
    manifest.ETag = "t";
    manifest.RemoteConfigVersion = "3";
    manifest.RemoteConfigData = R"({"X":1})";
    manifest.AbTestGroupName = "A";
    // The remote data is embedded as an object, not as quoted text, and the unset test data is
    // written as null.
    EXPECT_EQ(
        manifest.ToJson(),
        R"({"ETag":"t","RemoteConfigVersion":"3","RemoteConfigData":{"X":1},"AbTestGroupName":"A","AbTestData":null})");
    const auto back = AbTestManifest::FromJson(manifest.ToJson());
    EXPECT_EQ(back->ToJson(), manifest.ToJson());
    // The alias joins the version to "_default", even though the group name is "A".
    EXPECT_EQ(back->remoteConfigAlias(), "3_default");
    EXPECT_EQ(AbTestManifest::CreateDefault()->remoteConfigAlias(), "hardcoded");
    EXPECT_THROW(AbTestManifest::FromJson(R"({"AbTestGroupName": 4})"), std::runtime_error);

    // Reading accepts "CONFIG" and "version", while writing returns to the fixed spelling "config"
    // and "Version".
    const auto model = AbTestManifestModel::FromJson(R"({"CONFIG": {"version": "2", "data": {"Y": true}}})");
    ASSERT_NE(model->RemoteConfig, nullptr) << "names are matched in any case";
    EXPECT_EQ(model->ToJson(), R"({"config":{"Version":"2","Data":{"Y":true}},"ab_test":null})");
}

TEST(AbTestDemoTest, TheDemoDataIsFilledByItsJsonNamesAndTheLoggerWritesEachEventOnALine) {
    testing_support::RegisterTestTypes();
    demo::v2::GameTestData data;
    // Only two values are given; the other five lines of the expected text show the defaults. The
    // first JSON name differs from the printed one, AllowsInterstitialAfterResult.
    PopulateObject(data, R"({"isNeedShowInterstitialAfterResult": true, "minLevelForInterstitialShowing": 9})");
    EXPECT_EQ(data.ToString(),
              "MinLevelForInterstitialShowing = 9\nMatchesBetweenInterstitials = 3\nDelayBetweenInterstitials = 60\n"
              "MinLevelForBannerShowing = 2\nAllowsInterstitialAfterResult = True\n"
              "AllowsInterstitialAfterBackground = False\nAllowsInactivityInterstitial = False");
    EXPECT_EQ(demo::AnalyticsService::FormatEvent("ab_test_join", {{"a", "1"}, {"b", "x"}}),
              "log event 'ab_test_join' (a = '1', b = 'x')");
    EXPECT_EQ(demo::AnalyticsService::FormatEvent("ab_test_exit", {}), "log event 'ab_test_exit");
}

}  // namespace
}  // namespace modules::abtest
