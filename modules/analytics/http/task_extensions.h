#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/base/cancellation.h"
#include "engine/base/main_thread.h"
#include "engine/base/tasks.h"

namespace modules::http {

// Waits and hand-overs that the modules' asynchronous code shares. Waits count the game's unscaled clock, so that a
// pause of a second is a second of the game whatever its time scale, and a virtual second under the driver.
class TaskExtensions {
public:
    using SynchronizationContext = std::weak_ptr<engine::detail::MainQueueState>;

    // Completes after `milliseconds`, or earlier, normally, when the token is cancelled or the wait fails.
    static engine::Task<void> DelayWithoutException(int milliseconds, engine::CancellationToken token);
    // Completes once a reading shows the internet reachable, reading once a second; a cancellation passes on.
    static engine::Task<void> WaitForInternetReachableAsync(engine::CancellationToken token);
    // The main-thread queue of the calling thread; logs and throws std::logic_error on a thread without one.
    static SynchronizationContext GetSynchronizationContext();

    // Runs the action with these arguments on a later turn of the calling thread's main-thread queue.
    template <class A>
    static void PostToOnEngineThread(std::function<void(A)> action, A argument) {
        if (!action) return;
        Post(GetSynchronizationContext(),
             [action = std::move(action), argument = std::move(argument)]() mutable { action(std::move(argument)); });
    }
    template <class A, class B>
    static void PostToOnEngineThread(std::function<void(A, B)> action, A first, B second) {
        if (!action) return;
        Post(GetSynchronizationContext(),
             [action = std::move(action), first = std::move(first), second = std::move(second)]() mutable {
                 action(std::move(first), std::move(second));
             });
    }

private:
    static void Post(const SynchronizationContext& context, std::function<void()> work);
};

}  // namespace modules::http
