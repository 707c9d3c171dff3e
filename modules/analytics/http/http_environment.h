#pragma once

#include <functional>

namespace engine {
class GameTimers;
namespace net {
class HttpClient;
}
}  // namespace engine

namespace modules::http {

// Where the modules' requests and waits go: the engine's web client and the game clock's timers, which the
// application hands over once at start (and a test for its own loop). Reachability is read through a function that the
// platform's reachability service installs; until then the network counts as reachable unless the game is cut off it.
class HttpEnvironment {
public:
    // Both stay owned by the caller and must outlive every request; null takes them away again.
    static void Use(engine::net::HttpClient* client, engine::GameTimers* timers);
    static void UseReachability(std::function<bool()> isReachable);

    // Throw InvalidOperationError when nothing was handed over.
    static engine::net::HttpClient& client();
    static engine::GameTimers& timers();
    static bool isInternetReachable();
};

}  // namespace modules::http
