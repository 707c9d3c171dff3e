/*
 * Puts a wait for connectivity in front of another operation's send, passing the same token to
 * both steps. A cancellation during the wait therefore ends the task before anything is sent.
 */
#pragma once

#include <memory>

#include "modules/analytics/http/http_client.h"
#include "modules/analytics/http/task_extensions.h"

namespace modules::http {

// Holds a request back until the device reports the internet reachable, reading once a second, and then sends it.
template <class TResponse>
class InternetReachabilityWaiter final : public IHttpPolicy<TResponse> {
public:
    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<TResponse>> operation)
        : operation_(std::move(operation)) {}

    engine::Task<std::shared_ptr<TResponse>> SendAsync(engine::CancellationToken token) override {
        // Reachability is checked only before the send; a connection lost afterwards is left to
        // the wrapped operation. The coroutine reads operation_ after this wait, so the waiter
        // must stay alive until the task ends.
        co_await TaskExtensions::WaitForInternetReachableAsync(token);
        co_return co_await operation_->SendAsync(token);
    }

private:
    std::shared_ptr<IHttpOperation<TResponse>> operation_;
};

struct InternetReachabilityWaiterExtensions {
    template <class O>
    static auto AddInternetReachabilityWaiter(std::shared_ptr<O> operation) {
        using Response = typename O::Response;
        // The order of wrapping matters: a repeater around this waiter waits for the network
        // before each attempt, while a waiter around a repeater waits once, before the first.
        return std::make_shared<InternetReachabilityWaiter<Response>>(
            std::shared_ptr<IHttpOperation<Response>>(std::move(operation)));
    }
};

}  // namespace modules::http
