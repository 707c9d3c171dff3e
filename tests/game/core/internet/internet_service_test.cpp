#include "game/core/internet/internet_service.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "modules/analytics/http/http_environment.h"

namespace game {
namespace {

TEST(InternetServiceTest, AReadingIsReusedForAFifthOfASecond) {
    engine::VirtualClock clock;
    EngineTimeService::UseEngine(nullptr, &clock);
    int readings = 0;
    bool reachable = true;
    modules::http::HttpEnvironment::UseReachability([&] {
        ++readings;
        return reachable;
    });
    Contexts contexts;
    EngineTimeService time(contexts);
    InternetService internet(contexts, time);
    EXPECT_EQ(readings, 1);  // read once when made

    reachable = false;
    clock.Advance(0.1);
    EXPECT_TRUE(internet.IsInternetAvailable());
    EXPECT_EQ(readings, 1);
    clock.Advance(0.15);
    EXPECT_FALSE(internet.IsInternetAvailable());
    EXPECT_EQ(readings, 2);

    modules::http::HttpEnvironment::UseReachability({});
    EngineTimeService::UseEngine(nullptr, nullptr);
}

}  // namespace
}  // namespace game
