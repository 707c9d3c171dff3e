/*
 * Lets one side call work off and the other notice or be called back. A source and its tokens
 * share one CancelState, while a registration holds it weakly with an id, so it can remove its
 * callback without keeping the state alive. The mutex guards the state's fields, and callbacks run
 * outside it.
 */
#include "engine/base/cancellation.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/guard.h"

namespace engine {
namespace detail {

class CancelState {
public:
    bool cancelled() const {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }

    // Returns 0 when the callback ran at once because the state was already cancelled.
    std::uint64_t Add(std::function<void()> callback) {
        {
            // Testing and storing under one lock means that a concurrent Cancel either finds the
            // callback in the list or is seen here.
            std::lock_guard lock(mutex_);
            if (!cancelled_) {
                callbacks_.emplace_back(++lastId_, std::move(callback));
                return lastId_;
            }
        }
        Guarded("cancellation", callback);
        return 0;
    }

    // Once Cancel has taken the list, the id is no longer found and the callback still runs.
    void Remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
    }

    void Cancel() {
        std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (cancelled_) return;
            cancelled_ = true;
            callbacks.swap(callbacks_);
        }
        // Called outside the lock, so that a callback may register, dispose or cancel other work.
        for (auto& [id, callback] : callbacks) Guarded("cancellation", callback);
    }

private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::uint64_t lastId_ = 0;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks_;
};

}  // namespace detail

CancelRegistration& CancelRegistration::operator=(CancelRegistration&& other) noexcept {
    if (this != &other) {
        // The registration held so far is removed first, or its callback would stay with nobody
        // able to unregister it.
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancelRegistration::Dispose() {
    if (auto state = state_.lock(); state && id_ != 0) state->Remove(id_);
    state_.reset();
    id_ = 0;
}

bool CancellationToken::cancelled() const { return state_ && state_->cancelled(); }

CancelRegistration CancellationToken::OnCancel(std::function<void()> onCancel) const {
    // A default token drops the callback, as nothing can ever cancel it.
    if (!state_) return {};
    const auto id = state_->Add(std::move(onCancel));
    return id == 0 ? CancelRegistration() : CancelRegistration(state_, id);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}

bool CancellationSource::cancelled() const { return state_->cancelled(); }

void CancellationSource::Cancel() { state_->Cancel(); }

}  // namespace engine
