#include "engine/base/main_thread.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/guard.h"

namespace engine {
namespace detail {

class MainQueueState {
public:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;  // reused between drains
    std::thread::id mainThread = std::this_thread::get_id();
    bool draining = false;

    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(work));
    }
};

}  // namespace detail
namespace {

std::weak_ptr<detail::MainQueueState>& ThisThreadQueue() {
    thread_local std::weak_ptr<detail::MainQueueState> queue;
    return queue;
}

}  // namespace

MainThreadQueue::MainThreadQueue() : state_(std::make_shared<detail::MainQueueState>()) { ThisThreadQueue() = state_; }

MainThreadQueue::~MainThreadQueue() {
    if (ThisThreadQueue().lock() == state_) ThisThreadQueue().reset();
    // Work still waiting is dropped here, outside the lock: dropping a resumption may end a coroutine that posts again.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(state_->mutex);
        dropped.swap(state_->pending);
    }
}

void MainThreadQueue::Post(std::function<void()> work) { state_->Post(std::move(work)); }

void MainThreadQueue::Post(Owner owner, std::function<void()> work) {
    state_->Post([owner, work = std::move(work)] {
        if (owner.alive()) work();
    });
}

std::size_t MainThreadQueue::Drain() {
    // Work that drains the queue again (a nested frame) would walk the list being walked; it waits instead.
    if (state_->draining) return 0;
    state_->draining = true;
    auto& running = state_->running;
    std::size_t count = 0;
    // The rounds are counted, not timed, so that a replay on a virtual clock drains the same work in the same frame;
    // the bound keeps a task that posts itself again from holding the frame for ever.
    for (int round = 0; round < kMaxDrainRounds; ++round) {
        {
            std::lock_guard lock(state_->mutex);
            running.swap(state_->pending);
        }
        if (running.empty()) break;
        count += running.size();
        for (auto& work : running) Guarded("main thread task", work);
        running.clear();
    }
    state_->draining = false;
    return count;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(state_->mutex);
    return state_->pending.size();
}

bool MainThreadQueue::IsMainThread() const { return std::this_thread::get_id() == state_->mainThread; }

std::weak_ptr<detail::MainQueueState> MainThreadQueue::OfThisThread() { return ThisThreadQueue(); }

bool MainThreadQueue::PostTo(const std::weak_ptr<detail::MainQueueState>& queue, std::function<void()> work) {
    auto state = queue.lock();
    if (!state) return false;
    state->Post(std::move(work));
    return true;
}

}  // namespace engine
