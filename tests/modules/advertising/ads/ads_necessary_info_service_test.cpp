/*
 * Checks what the ad module learns about the player before and after the game's statistics service
 * exists. The info object is created first and the service registered afterwards, so the info
 * object has to look the service up when asked and not just at construction.
 */
#include "modules/advertising/ads/ads_necessary_info_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/storage/settings_store.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/runtime/statistics_manager.h"

namespace modules::advertising {
namespace {

TEST(AdsNecessaryInfoTest, ThePlayerIsLevelMinusOneUntilAStatisticsManagerIsThereThenFollowsIt) {
    general::RegisterRuntimeTypes(engine::Types());
    engine::storage::SettingsStore store;
    // Declared after the store and therefore destroyed before it.
    const engine::ScopedInstall storeInstalled(&general::CustomPlayerPrefs::UseStore, &store);
    AdsNecessaryInfoServiceImplementation info("com.example.noads");
    // Without managers every minimum-level rule fails and nothing is bought.
    EXPECT_EQ(info.currentPlayerLevel(), -1);
    EXPECT_FALSE(info.isSubscriptionActive());
    EXPECT_FALSE(info.isNoAdsActive());
    EXPECT_FALSE(info.isPersonalDataDeleted());

    auto statistics = std::make_shared<general::StatisticsManager>();
    general::Services::CreateServiceSingleton<general::IStatisticsManager, general::StatisticsManager>(statistics);
    std::vector<std::int32_t> levels;
    auto watch = info.onPlayerLevelUpdate().Connect([&](std::int32_t level) { levels.push_back(level); });
    // The listener is already connected, so the silence that follows is due to the level not
    // having been read yet.
    statistics->SetCurrentLevelNumber(3);
    EXPECT_TRUE(levels.empty());  // no event before the level was first read
    // This read does more than check the value: from here on level changes are passed along, so
    // the change to 4 arrives as an event while the earlier 3 does not.
    EXPECT_EQ(info.currentPlayerLevel(), 3);
    statistics->SetCurrentLevelNumber(4);
    EXPECT_EQ(levels, std::vector<std::int32_t>{4});
}

}  // namespace
}  // namespace modules::advertising
