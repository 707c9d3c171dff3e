/*
 * Starts frame-based waits on a shared runner and keeps their handles in a table keyed by number.
 * Both public ways of starting wrap their work in a small routine that ends with the callback,
 * then meet in Start. One mutex guards the runner pointer, the counter and the table, and it is
 * released before a routine is started or stopped.
 */
#include "modules/framework/utilities/async_operation_extension.h"

#include <map>
#include <mutex>

namespace modules::general {

namespace {

struct Waits {
    std::mutex lock;
    // Not owned: this code never deletes it, so it has to stay alive while it is set here.
    engine::RoutineRunner* runner = nullptr;
    std::size_t next = 1;
    std::map<std::size_t, engine::RoutineHandle> allCoroutines;
};

Waits& AsyncOperationState() {
    static Waits waits;
    return waits;
}

}  // namespace

void AsyncOperationExtension::UseRoutineRunner(engine::RoutineRunner* runner) {
    auto& state = AsyncOperationState();
    const std::lock_guard lock(state.lock);
    state.runner = runner;
}

// The arguments are taken by value so that they live in the coroutine's frame; references could
// dangle once it suspends.
engine::Routine AsyncOperationExtension::RunTaskInner(engine::Routine routine, std::function<void()> callback) {
    co_await std::move(routine);
    if (callback) callback();
}

engine::Routine AsyncOperationExtension::RunTaskAsyncInner(std::function<bool()> done, std::function<void()> callback) {
    while (!done()) co_await engine::NextFrame{};
    if (callback) callback();
}

std::optional<std::size_t> AsyncOperationExtension::Start(engine::Routine wrapper) {
    auto& state = AsyncOperationState();
    engine::RoutineRunner* runner = nullptr;
    std::size_t id = 0;
    {
        const std::lock_guard lock(state.lock);
        runner = state.runner;
        // The number is claimed before the runner is checked, so a start without a runner still
        // uses one up: if that was 1, the next start gets 2.
        id = state.next++;
    }
    if (!runner) return std::nullopt;
    // Started without the lock, because std::mutex is not recursive and a routine that called back
    // into this class from here would deadlock.
    engine::RoutineHandle handle = runner->Start(engine::Owner(), std::move(wrapper), "AsyncOperationExtension");
    const std::lock_guard lock(state.lock);
    state.allCoroutines.emplace(id, std::move(handle));
    return id;
}

std::optional<std::size_t> AsyncOperationExtension::StartCoroutine(engine::Routine routine,
                                                                   std::function<void()> finishCallback) {
    return Start(RunTaskInner(std::move(routine), std::move(finishCallback)));
}

void AsyncOperationExtension::StopCoroutine(std::size_t handle) {
    auto& state = AsyncOperationState();
    engine::RoutineHandle stopping;
    {
        const std::lock_guard lock(state.lock);
        const auto found = state.allCoroutines.find(handle);
        if (found == state.allCoroutines.end()) return;
        // The handle is copied out before its entry is erased, so Stop can run after the lock is
        // released. A second call with the same number finds nothing and returns.
        stopping = found->second;
        state.allCoroutines.erase(found);
    }
    stopping.Stop();
}

bool AsyncOperationExtension::IsListed(std::size_t handle) {
    auto& state = AsyncOperationState();
    const std::lock_guard lock(state.lock);
    return state.allCoroutines.contains(handle);
}

}  // namespace modules::general
