#include <gtest/gtest.h>

#include <vector>

#include "engine/base/game_timers.h"
#include "engine/base/scoped_install.h"
#include "engine/net/http_client.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/application_state.h"
#include "modules/platform/native_library.h"

// The reachability handler is made once per process and picks its source then, so this runs in a program of its own.
namespace modules::platform {
namespace {

// Without the device's native library the handler follows the game's own view of the network, looked at once a
// second.
TEST(ReachabilityWithoutNativeLibraryTest, TheHandlerFollowsWhetherTheGameIsCutOffTheNetwork) {
    NativeLibrary::Install(nullptr);
    engine::net::HttpClient web;
    engine::GameTimers timers;
    const engine::ScopedInstall httpEnvironmentInstalled(&http::HttpEnvironment::Use, &web, &timers);
    auto& scheduler = static_cast<general::Scheduler&>(*general::Scheduler::Instance());
    auto& handler = ReachabilityHandler::Instance();
    EXPECT_EQ(handler.networkStatus(), NetworkStatus::ReachableViaWiFi);
    std::vector<NetworkStatus> changes;
    auto connection =
        handler.NetworkReachabilityStatusChanged([&](NetworkStatus status) { changes.push_back(status); });

    web.SetNetworkCut(true);
    for (int i = 0; i < 30; ++i) scheduler.FrameStep(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(changes.empty());  // not looked at yet
    for (int i = 0; i < 31; ++i) scheduler.FrameStep(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(changes, std::vector<NetworkStatus>{NetworkStatus::NotReachable});
    EXPECT_FALSE(http::HttpEnvironment::isInternetReachable());

    web.SetNetworkCut(false);
    for (int i = 0; i < 61; ++i) scheduler.FrameStep(1.0f / 60, 1.0f / 60);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back(), NetworkStatus::ReachableViaWiFi);
}

}  // namespace
}  // namespace modules::platform
