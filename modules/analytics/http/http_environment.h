#pragma once

#include <functional>

namespace engine {
class GameTimers;
class ThreadPool;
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
    // The workers that read large answers while the frames go on; with none an answer is read where it arrives.
    static void UseThreadPool(engine::ThreadPool* pool);

    // Throw InvalidOperationError when nothing was handed over.
    static engine::net::HttpClient& client();
    static engine::GameTimers& timers();
    static bool isInternetReachable();
    static engine::ThreadPool* threadPool();
};

}  // namespace modules::http
