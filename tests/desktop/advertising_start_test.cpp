// The game's own start-up of the modules: the A/B service with all its test data, and the ad manager with the
// game's placements over the offline ad network.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "desktop/host.h"
#include "desktop/standins/ads/ad_network_stand_in.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/ioc/services.h"
#include "modules/platform/in_app_update_checker.h"
#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

using modules::general::abstraction::AdActionResultType;
using modules::general::abstraction::AdModule;

TEST(GameModules, StartWithEveryTestDataAndTheAdManagerHearsTheLevelAndRewardsOnlyAWatchedVideo) {
    testsupport::TemporaryFolder folder;
    LaunchOptions options;
    options.dataFolder = folder.path();
    options.contentFolder = BRAKKON_CONTENT;
    options.seed = 1;
    options.startTime = 1'700'000'000;
    Host host(options, HostMode::Driven);
    const auto run = [&](double seconds) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) host.StepFrame();
    };
    run(1);
    // The test data that modules read on their own are listed in the content rather than by the game.
    const auto abTest = modules::general::Services::AbTestService();
    ASSERT_TRUE(abTest && abTest->isReady());
    EXPECT_NE(abTest->GetTestData<modules::platform::InAppUpdateAbTestData>(), nullptr);
    EXPECT_NE(abTest->GetTestData<modules::general::abstraction::AbTestPopupData>(), nullptr);

    const auto manager = modules::general::Services::AdvertisingManager();
    ASSERT_NE(manager, nullptr) << "the game's module list starts the ad manager";
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "shop_chest", nullptr))
        << "interstitials have no fill offline";

    // The ad rules hear the player's level, which is the number of races run.
    const auto player = modules::general::Services::AdvertisingManagerSettings()->advertisingInfo();
    ASSERT_NE(player, nullptr);
    std::optional<std::int32_t> level;
    auto levels = player->onPlayerLevelUpdate().Connect([&](std::int32_t count) { level = count; });
    game::Services::sharedInstance().prefsService()->SetRaceCount(3);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(player->currentPlayerLevel(), 3);

    for (const auto& [answer, result] : {std::pair{standins::AdAnswer::Watch, AdActionResultType::Success},
                                         std::pair{standins::AdAnswer::Skip, AdActionResultType::Skip}}) {
        ASSERT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "result_chest", nullptr));
        host.ads().SetAnswer(answer);
        std::optional<AdActionResultType> heard;
        manager->TryShowAdByModule(AdModule::RewardedVideo, "result_chest", [&](AdActionResultType r) { heard = r; });
        run(1);
        EXPECT_EQ(heard, result);
    }
}

}  // namespace
}  // namespace desktop
