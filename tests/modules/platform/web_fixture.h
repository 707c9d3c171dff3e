#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/game_timers.h"
#include "engine/net/http_client.h"
#include "engine/storage/settings_store.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/platform/device_clock.h"
#include "tests/modules/platform/platform_fixture.h"

namespace modules::platform {

// The platform modules with a real web server on loopback behind one outside service, the settings in memory and
// the device clock on a virtual clock. Each frame polls the web client and steps the modules' scheduler.
class WebServiceTest : public PlatformTest {
protected:
    explicit WebServiceTest(std::string service, std::string credential = {})
        : service_(std::move(service)), credential_(std::move(credential)) {
        port_ = server.bind_to_any_port("127.0.0.1");
        general::CustomPlayerPrefs::UseStore(&settings);
        DeviceClock::Use(&clock);
    }
    ~WebServiceTest() override {
        http::HttpEnvironment::Use(nullptr, nullptr);
        client.reset();
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
        DeviceClock::Use(nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    // Starts the server (after the test gave it its routes) and the web client that finds the service there.
    void Start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RouteTo("http://127.0.0.1:" + std::to_string(port_));
    }
    // From now on the service's requests go to the server at `address`, through a new web client.
    void RouteTo(const std::string& address) {
        http::HttpEnvironment::Use(nullptr, nullptr);
        engine::net::ServiceTable table;
        table[service_] = engine::net::ServiceEndpoint{address, credential_};
        client.emplace(std::move(table));
        client->AllowCredentialsOverPlainLoopback(true);  // the test servers have no certificate
        client->Poll(now_);                               // the new client's time starts at the test's
        http::HttpEnvironment::Use(&*client, &timers);
    }

    void Frame() {
        constexpr double kStep = 1.0 / 60.0;
        now_ += kStep;
        client->Poll(now_);
        timers.Tick(kStep, kStep);
        SchedulerFrame();
    }
    // Frames until nothing is under way any more (or `seconds` of game time), real time passing as transfers need.
    void Settle(double seconds = 10) {
        const double end = now_ + seconds;
        Frame();
        while (client->pending() > 0 && now_ < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        Frame();
    }

    httplib::Server server;
    engine::storage::SettingsStore settings;
    engine::VirtualClock clock{1'798'400'000.0};  // 2026-12-27T19:33:20Z
    engine::GameTimers timers;
    std::optional<engine::net::HttpClient> client;

private:
    std::string service_;
    std::string credential_;
    std::thread thread_;
    int port_ = 0;
    double now_ = 0;
};

}  // namespace modules::platform
