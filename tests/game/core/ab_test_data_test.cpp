/*
 * Checks the default values of two settings objects and how a JSON text overwrites them by member
 * name. The fixture registers the types first, then each test reads defaults, calls PopulateObject
 * and reads the same object again.
 */
#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "game/core/advertising_ab_test_data.h"
#include "game/core/core_types.h"
#include "game/core/in_game_ab_test_data.h"
#include "modules/analytics/abtest/ab_test_manifest.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "tests/engine/render/offscreen_graphics.h"

namespace game {
namespace {

class AbTestData : public ::testing::Test {
protected:
    // Runs for each test, so the same types may be registered twice in one process. The graphics
    // member is already built when the body passes it on.
    AbTestData() {
        modules::general::abstraction::RegisterAbstractionTypes(engine::Types());
        RegisterCoreTypes(engine::Types(), offscreen.graphics);
    }

    testsupport::OffscreenGraphics offscreen;
};

// The manifest names the members as the designers do; what it leaves out keeps the game's default.
TEST_F(AbTestData, AManifestSetsOnlyTheValuesItNames) {
    InGameAbTestData data;
    // "Unknown" matches no member and must be passed over without stopping the rest of the text
    // from being applied.
    modules::abtest::PopulateObject(data, R"({"GemPricePerFuel": 3, "Unknown": 1})");
    EXPECT_EQ(data.gemPricePerFuel(), 3);
    EXPECT_FLOAT_EQ(data.fuelUnitFillTimeSeconds(), 360);
    EXPECT_TRUE(data.showStartSubscriptionScreen());
    EXPECT_FALSE(data.autoBattleEnabled());
    EXPECT_EQ(data.disabledMiniEvents(), "");

    // Filling the same object again replaces values that the first text had left at their
    // defaults: true becomes false and "" becomes "A,B".
    modules::abtest::PopulateObject(data, R"({"ShowStartSubscriptionScreen": false, "DisabledMiniEvents": "A,B"})");
    EXPECT_FALSE(data.showStartSubscriptionScreen());
    EXPECT_EQ(data.disabledMiniEvents(), "A,B");
}

TEST_F(AbTestData, TheAdSettingsStartWithBannersOffUntilALateLevel) {
    AdvertisingAbTestData ads;
    EXPECT_EQ(ads.minLevelForBannerShowing(), 2000);
    EXPECT_FLOAT_EQ(ads.delayBetweenInterstitials(), 8);
    EXPECT_TRUE(ads.GetRewardsSettings().empty());
    // The keys begin in lower case here, unlike those above, and a JSON array fills a list of
    // strings.
    modules::abtest::PopulateObject(ads, R"({"minLevelForBannerShowing": 5, "maxWaterfallKeywords": ["a"]})");
    EXPECT_EQ(ads.minLevelForBannerShowing(), 5);
    EXPECT_EQ(ads.maxWaterfallKeywords(), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace game
