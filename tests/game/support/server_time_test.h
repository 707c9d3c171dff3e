#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/scoped_install.h"
#include "game/core/time/time_service.h"
#include "tests/modules/analytics/support/http_test_loop.h"

namespace testsupport {

// Where the game asks the server for the time.
inline constexpr std::string_view kServerTimePath = "/v1/info/time";

// What a test of a service that asks the server for the time stands on: a local server for the time path, the
// device clock that the test moves (2023-11-14 22:13:20 UTC at the start), and a network that is reachable until the
// test says otherwise.
class ServerTimeTest : public ::testing::Test {
protected:
    // The server answers the time path with this status and body, counting its requests.
    void Answer(int status, std::string body) {
        loop_.server().Get(std::string(kServerTimePath),
                           [this, status, body](const httplib::Request&, httplib::Response& res) {
                               ++requests_;
                               res.status = status;
                               res.set_content(body, "application/json");
                           });
        loop_.StartServer();
    }

    HttpTestLoop loop_;
    engine::VirtualClock clock_{1'700'000'000};
    bool reachable_ = true;
    std::atomic<int> requests_{0};
    engine::ScopedInstall<engine::FrameLoop*, const engine::Clock*> clockInstalled_{&game::EngineTimeService::UseEngine,
                                                                                    nullptr, &clock_};
    engine::ScopedInstall<std::function<bool()>> reachabilityInstalled_{
        &modules::http::HttpEnvironment::UseReachability, [this] { return reachable_; }};
};

}  // namespace testsupport
