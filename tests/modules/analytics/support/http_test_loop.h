#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/game_timers.h"
#include "engine/base/main_thread.h"
#include "engine/base/tasks.h"
#include "engine/net/http_client.h"
#include "modules/analytics/http/http_environment.h"

namespace testsupport {

// The main thread of a test of the modules' web code: the engine's web client, the game clock's timers and the
// main-thread queue, stepped a sixtieth of a second per frame, with a real HTTP server on loopback. The client finds
// the outside services of the table where it says.
class HttpTestLoop {
public:
    explicit HttpTestLoop(engine::net::ServiceTable services = {}) : client_(std::in_place, std::move(services)) {
        client_->AllowCredentialsOverPlainLoopback(true);  // the test server has no certificate
        modules::http::HttpEnvironment::Use(&*client_, &timers_);
    }
    ~HttpTestLoop() {
        modules::http::HttpEnvironment::Use(nullptr, nullptr);
        modules::http::HttpEnvironment::UseReachability({});
        client_.reset();  // lets go of its kept-alive connections, which the server would otherwise wait out
        StopServer();
    }

    httplib::Server& server() { return server_; }
    engine::net::HttpClient& client() { return *client_; }
    engine::GameTimers& timers() { return timers_; }
    double now() const { return now_; }

    // Starts the server after the test has given it its routes.
    void StartServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void StopServer() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Frame() {
        constexpr double kStep = 1.0 / 60.0;
        now_ += kStep;
        client_->Poll(now_);
        timers_.Tick(kStep, kStep);
        mainThread_.Drain();
    }
    // Frames until `done` holds or `seconds` of game time have passed.
    void RunUntil(const std::function<bool()>& done, double seconds = 30.0) {
        const double end = now_ + seconds;
        while (!done() && now_ < end) {
            Frame();
            // Real time is given to transfers under way, and to every frame while workers are to keep up with the
            // frames; otherwise waits on the game clock run as fast as they can.
            if (client_->pending() > 0) {
                std::this_thread::sleep_for(std::max(realTimePerFrame_, std::chrono::microseconds(1000)));
            } else if (realTimePerFrame_.count() > 0) {
                std::this_thread::sleep_for(realTimePerFrame_);
            }
        }
    }
    // Each frame of RunUntil from now on lasts at least this long in real time, as the game's frames do.
    void GiveEachFrameRealTime(std::chrono::microseconds duration) { realTimePerFrame_ = duration; }
    template <class T>
    engine::Task<T> Await(engine::Task<T> task, double seconds = 30.0) {
        RunUntil([&] { return task.done(); }, seconds);
        return task;
    }

private:
    engine::MainThreadQueue mainThread_;
    std::optional<engine::net::HttpClient> client_;
    engine::GameTimers timers_;
    std::chrono::microseconds realTimePerFrame_{0};
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    double now_ = 0;
};

}  // namespace testsupport
