#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/handle.h"

namespace engine {

namespace detail {
class MainQueueState;
}

// The road back to the main thread: any thread posts work here, and the frame runs it, in the order posted, when it
// drains the queue. The thread that creates the queue is the main thread. Tasks awaited on that thread resume through
// this queue, so that game code after an await runs where game code belongs.
class MainThreadQueue {
public:
    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread. Work bound to an owner is dropped, uncalled, if the owner dies before its turn.
    void Post(std::function<void()> work);
    void Post(Owner owner, std::function<void()> work);

    // Main thread, once a frame: runs what was posted, in order, each through the error boundary, and then what that
    // work posted in turn, so that a chain of continuations ends in the frame in which its first link became ready.
    // After kMaxDrainRounds such rounds the rest waits for the next drain. Returns how many ran.
    std::size_t Drain();
    static constexpr int kMaxDrainRounds = 32;
    std::size_t pending() const;
    bool IsMainThread() const;

    // The queue whose main thread is the calling thread, if any, as a weak reference.
    static std::weak_ptr<detail::MainQueueState> OfThisThread();
    // Posts to a queue found by OfThisThread; returns false (and drops the work) when that queue is gone.
    static bool PostTo(const std::weak_ptr<detail::MainQueueState>& queue, std::function<void()> work);

private:
    std::shared_ptr<detail::MainQueueState> state_;
};

}  // namespace engine
