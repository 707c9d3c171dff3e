/*
 * Keeps the waiting delays in one mutex-guarded list, counts them down in each Tick and finishes
 * the tasks whose time is up. A delay leaves the list when it falls due, when its owner is found
 * dead, when its token is cancelled or when the timers are destroyed. Its source is completed only
 * after the lock is released, because what runs then may call back into this class.
 */
#include "engine/base/game_timers.h"

#include <mutex>
#include <vector>

namespace engine {

struct GameTimers::State {
    struct Timer {
        double remaining;
        TimeKind kind;
        TaskSource<void> source;
        CancelRegistration onCancel;
        Owner owner;
    };

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Timer>> timers;
};

GameTimers::GameTimers() : state_(std::make_shared<State>()) {}

GameTimers::~GameTimers() {
    std::vector<std::shared_ptr<State::Timer>> left;
    {
        std::lock_guard lock(state_->mutex);
        left.swap(state_->timers);
    }
    for (auto& timer : left) timer->source.SetCancelled();
}

Task<void> GameTimers::Delay(double seconds, TimeKind kind, CancellationToken token) {
    return Delay(Owner(), seconds, kind, std::move(token));
}

Task<void> GameTimers::Delay(Owner owner, double seconds, TimeKind kind, CancellationToken token) {
    auto timer = std::make_shared<State::Timer>(State::Timer{seconds, kind, {}, {}, owner});
    auto task = timer->source.task();
    {
        std::lock_guard lock(state_->mutex);
        state_->timers.push_back(timer);
    }
    // Registered after the timer is listed, so that an already-cancelled token finds it to remove.
    std::weak_ptr<State> weakState = state_;
    // Weak references, so that a long-lived token keeps neither the timer nor the list alive; once
    // the timer is gone the callback does nothing.
    std::weak_ptr<State::Timer> weakTimer = timer;
    // The mutex must be free during this call: the callback locks it, and a std::mutex cannot be
    // locked twice by one thread.
    auto registration = token.OnCancel([weakState, weakTimer] {
        auto timer = weakTimer.lock();
        if (!timer) return;
        if (auto state = weakState.lock()) {
            std::lock_guard lock(state->mutex);
            std::erase(state->timers, timer);
        }
        timer->source.SetCancelled();
    });
    {
        std::lock_guard lock(state_->mutex);
        timer->onCancel = std::move(registration);
    }
    return task;
}

void GameTimers::Tick(double scaledDelta, double unscaledDelta) {
    std::vector<std::shared_ptr<State::Timer>> due, orphaned;
    {
        std::lock_guard lock(state_->mutex);
        std::erase_if(state_->timers, [&](const std::shared_ptr<State::Timer>& timer) {
            // The owner is checked before the time, so a delay that falls due in the same Tick in
            // which its owner is found dead ends cancelled, not finished.
            if (!timer->owner.alive()) {
                orphaned.push_back(timer);
                return true;
            }
            // A delay of 0.25 s under deltas of 0.1 s goes to 0.15, 0.05 and -0.05, and is due in
            // the third Tick.
            timer->remaining -= timer->kind == TimeKind::Scaled ? scaledDelta : unscaledDelta;
            if (timer->remaining > 0) return false;
            due.push_back(timer);
            return true;
        });
    }
    // Finished outside the lock: a continuation may start another delay at once.
    for (auto& timer : orphaned) timer->source.SetCancelled();
    for (auto& timer : due) timer->source.SetResult();
}

std::size_t GameTimers::pending() const {
    std::lock_guard lock(state_->mutex);
    return state_->timers.size();
}

}  // namespace engine
