/*
 * Keeps one process-wide record of the engine objects that HTTP requests and waits go through,
 * filled by the setters and read back by the accessors. The web client and timers are mandatory
 * when asked for, so their accessors throw while they are null, whereas the thread pool comes back
 * as a plain pointer that may be null.
 */
#include "modules/analytics/http/http_environment.h"

#include "engine/base/game_timers.h"
#include "engine/net/http_client.h"
#include "modules/framework/ioc/framework_errors.h"

namespace modules::http {
namespace {

struct Environment {
    engine::net::HttpClient* client = nullptr;
    engine::GameTimers* timers = nullptr;
    engine::ThreadPool* pool = nullptr;
    std::function<bool()> isReachable;
};

// The function-local static is built on first use, so a setter called during another file's static
// initialisation still finds it constructed.
Environment& Current() {
    static Environment environment;
    return environment;
}

}  // namespace

void HttpEnvironment::Use(engine::net::HttpClient* client, engine::GameTimers* timers) {
    Current().client = client;
    Current().timers = timers;
}

void HttpEnvironment::UseReachability(std::function<bool()> isReachable) {
    Current().isReachable = std::move(isReachable);
}

void HttpEnvironment::UseThreadPool(engine::ThreadPool* pool) { Current().pool = pool; }

engine::ThreadPool* HttpEnvironment::threadPool() { return Current().pool; }

engine::net::HttpClient& HttpEnvironment::client() {
    if (Current().client == nullptr) {
        throw general::InvalidOperationError("The HTTP client has no engine web client to send through.");
    }
    return *Current().client;
}

engine::GameTimers& HttpEnvironment::timers() {
    if (Current().timers == nullptr) {
        throw general::InvalidOperationError("The HTTP client has no game timers to wait on.");
    }
    return *Current().timers;
}

bool HttpEnvironment::isInternetReachable() {
    const auto& environment = Current();
    // An installed function decides alone, and the client's cut state is then not consulted.
    if (environment.isReachable) return environment.isReachable();
    return environment.client == nullptr || !environment.client->networkCut();
}

}  // namespace modules::http
