/*
 * Implements the shared waits on the environment's game timers and the hand-over of work to a
 * thread's main-thread queue. The two waits treat cancellation differently: one swallows it, the
 * other lets it reach the awaiting caller.
 */
#include "modules/analytics/http/task_extensions.h"

#include <stdexcept>

#include "engine/base/game_timers.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::http {

engine::Task<void> TaskExtensions::DelayWithoutException(int milliseconds, engine::CancellationToken token) {
    if (token.cancelled()) co_return;
    // The timers are fetched inside the try as well, so having none handed over also ends the
    // delay normally instead of throwing.
    try {
        co_await HttpEnvironment::timers().Delay(milliseconds / 1000.0, engine::TimeKind::Unscaled, token);
    } catch (...) {
        // Ending early is what this delay is for; the caller looks at the token itself.
    }
}

engine::Task<void> TaskExtensions::WaitForInternetReachableAsync(engine::CancellationToken token) {
    // The first reading comes before any pause, so a reachable network completes the task without
    // touching the timers or the token.
    while (!HttpEnvironment::isInternetReachable()) {
        co_await HttpEnvironment::timers().Delay(1.0, engine::TimeKind::Unscaled, token);
    }
}

TaskExtensions::SynchronizationContext TaskExtensions::GetSynchronizationContext() {
    auto context = engine::MainThreadQueue::OfThisThread();
    // An expired pointer covers both a thread that has no queue and one whose queue is already
    // gone.
    if (context.expired()) {
        constexpr const char* message = "Current SynchronizationContext is null.";
        general::CustomDebug::LogError(message);
        throw std::logic_error(message);
    }
    return context;
}

void TaskExtensions::Post(const SynchronizationContext& context, std::function<void()> work) {
    engine::MainThreadQueue::PostTo(context, std::move(work));
}

}  // namespace modules::http
