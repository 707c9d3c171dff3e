#pragma once

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/handle.h"
#include "engine/base/main_thread.h"

namespace engine {

// What a cancelled task gives to whoever reads its result.
class TaskCancelledError : public std::runtime_error {
public:
    TaskCancelledError() : std::runtime_error("the task was cancelled") {}
};

enum class TaskStatus { Pending, Succeeded, Failed, Cancelled };

template <class T>
class Task;
template <class T>
class TaskSource;

namespace detail {

// Runs a coroutine's continuation exactly once; if it is dropped unrun (its queue or its task went away at shutdown),
// the suspended coroutine frame is destroyed instead of leaked.
class Resumer {
public:
    explicit Resumer(std::coroutine_handle<> handle) : handle_(handle) {}
    Resumer(const Resumer&) = delete;
    Resumer& operator=(const Resumer&) = delete;
    ~Resumer() {
        if (handle_) handle_.destroy();
    }
    void Resume() { std::exchange(handle_, {}).resume(); }

private:
    std::coroutine_handle<> handle_;
};

class TaskStateBase {
public:
    TaskStatus status() const { return status_.load(std::memory_order_acquire); }
    bool finished() const { return status() != TaskStatus::Pending; }

    // Calls `then` once the task has finished, on the finishing thread; at once (here) when it already has.
    void OnFinished(std::function<void()> then) {
        {
            std::lock_guard lock(mutex_);
            if (!finished()) {
                continuations_.push_back(std::move(then));
                return;
            }
        }
        then();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        finishedSignal_.wait(lock, [this] { return finished(); });
    }

    std::exception_ptr error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

    bool Fail(std::exception_ptr error) {
        return Finish(TaskStatus::Failed, [&] { error_ = std::move(error); });
    }
    bool Cancel() {
        return Finish(TaskStatus::Cancelled, [&] { error_ = std::make_exception_ptr(TaskCancelledError()); });
    }

protected:
    // Stores the outcome and runs the continuations; the first outcome wins, later ones return false.
    template <class Store>
    bool Finish(TaskStatus status, Store&& store) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(mutex_);
            if (finished()) return false;
            store();
            status_.store(status, std::memory_order_release);
            continuations.swap(continuations_);
        }
        finishedSignal_.notify_all();
        for (auto& then : continuations) then();
        return true;
    }

    void ThrowIfUnsuccessful() const {
        switch (status()) {
            case TaskStatus::Pending: throw std::logic_error("the task has not finished");
            case TaskStatus::Succeeded: return;
            case TaskStatus::Failed:
            case TaskStatus::Cancelled: std::rethrow_exception(error());
        }
    }

    mutable std::mutex mutex_;

private:
    std::atomic<TaskStatus> status_{TaskStatus::Pending};
    std::condition_variable finishedSignal_;
    std::exception_ptr error_;
    std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    bool Succeed(T value) {
        return Finish(TaskStatus::Succeeded, [&] { value_.emplace(std::move(value)); });
    }
    const T& Get() const {
        ThrowIfUnsuccessful();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool Succeed() {
        return Finish(TaskStatus::Succeeded, [] {});
    }
    void Get() const { ThrowIfUnsuccessful(); }
};

// Resumes an awaiting coroutine when the task finishes: through the main-thread queue when it awaited on the main
// thread, otherwise on whichever thread finished the task.
template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return state->finished(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        auto queue = MainThreadQueue::OfThisThread();
        auto resumer = std::make_shared<Resumer>(awaiting);
        const bool onMainThread = !queue.expired();
        state->OnFinished([queue = std::move(queue), resumer = std::move(resumer), onMainThread]() mutable {
            if (onMainThread) {
                MainThreadQueue::PostTo(queue, [resumer] { resumer->Resume(); });
            } else {
                resumer->Resume();
            }
        });
    }
    // A copy of the result, since a task may have several awaiters.
    T await_resume() const {
        if constexpr (std::is_void_v<T>) {
            state->Get();
        } else {
            return state->Get();
        }
    }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    Task<T> get_return_object();
    // Tasks start at once, like the work they stand for; the frame frees itself at the end.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const TaskCancelledError&) {
            state->Cancel();
        } catch (...) {
            state->Fail(std::current_exception());
        }
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    void return_value(T value) { this->state->Succeed(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { this->state->Succeed(); }
};

}  // namespace detail

// The result of work that finishes later: pool work, a delay, a request, or a coroutine that returns Task<T>. A task
// can be polled, waited for (off the main thread), continued on the main thread, or awaited from a coroutine. A
// coroutine of type Task<T> runs at once up to its first await that must wait. A task shares its state: copies are
// the same task.
template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    // A task that has already succeeded.
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->Succeed(std::move(value));
        return Task(std::move(state));
    }
    static Task Completed() requires std::is_void_v<T> {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->Succeed();
        return Task(std::move(state));
    }
    static Task FromError(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->Fail(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCancelled() {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->Cancel();
        return Task(std::move(state));
    }

    bool valid() const { return state_ != nullptr; }
    TaskStatus status() const { return state_ ? state_->status() : TaskStatus::Pending; }
    bool done() const { return state_ && state_->finished(); }
    bool succeeded() const { return status() == TaskStatus::Succeeded; }
    bool failed() const { return status() == TaskStatus::Failed; }
    bool cancelled() const { return status() == TaskStatus::Cancelled; }
    std::exception_ptr error() const { return state_ ? state_->error() : nullptr; }

    // The result; rethrows the failure (TaskCancelledError when cancelled); throws std::logic_error while pending.
    decltype(auto) Get() const { return Checked().Get(); }
    // Blocks the calling thread until the task finishes. Never on the main thread while the task needs the frame.
    void Wait() const { Checked().Wait(); }

    // Calls `then` with this task once it has finished: on the main thread when called there (through its queue, and
    // not at all if the owner has died by then), otherwise on the thread that finishes the task.
    void Then(Owner owner, std::function<void(const Task&)> then) const {
        auto queue = MainThreadQueue::OfThisThread();
        const bool onMainThread = !queue.expired();
        Task self = *this;
        Checked().OnFinished([self, owner, then = std::move(then), queue = std::move(queue), onMainThread] {
            auto call = [self, owner, then] {
                if (owner.alive()) then(self);
            };
            if (onMainThread) {
                MainThreadQueue::PostTo(queue, std::move(call));
            } else {
                call();
            }
        });
    }

    detail::TaskAwaiter<T> operator co_await() const { return {state_}; }

    const std::shared_ptr<detail::TaskState<T>>& state() const { return state_; }

private:
    detail::TaskState<T>& Checked() const {
        if (!state_) throw std::logic_error("this task was never started");
        return *state_;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() {
    return Task<T>(state);
}

// The producing side of a task that some callback completes: a request, a stand-in's answer, a dialog. Copies share
// the task; when the last copy goes without having given an outcome, the task is cancelled, so that nothing waits
// for an answer that can no longer come.
template <class T = void>
class TaskSource {
public:
    TaskSource() : producer_(std::make_shared<Producer>()) {}

    Task<T> task() const { return Task<T>(producer_->state); }
    template <class... Value>
    bool SetResult(Value&&... value) {
        return producer_->state->Succeed(std::forward<Value>(value)...);
    }
    bool SetError(std::exception_ptr error) { return producer_->state->Fail(std::move(error)); }
    bool SetCancelled() { return producer_->state->Cancel(); }

private:
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() { state->Cancel(); }
    };

    std::shared_ptr<Producer> producer_;
};

// A task that finishes when all of the given tasks have: with their results in order when all succeeded, otherwise
// with the first failure in the order given (a cancellation counts as a failure when nothing else failed).
template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::span<const Task<T>> tasks) {
    using Result = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    TaskSource<Result> source;
    auto all = std::make_shared<std::vector<Task<T>>>(tasks.begin(), tasks.end());
    auto remaining = std::make_shared<std::atomic<std::size_t>>(all->size() + 1);
    auto finishOne = [source, all, remaining]() mutable {
        if (remaining->fetch_sub(1) != 1) return;
        for (const auto& task : *all) {
            if (task.failed()) {
                source.SetError(task.error());
                return;
            }
        }
        for (const auto& task : *all) {
            if (task.cancelled()) {
                source.SetCancelled();
                return;
            }
        }
        if constexpr (std::is_void_v<T>) {
            source.SetResult();
        } else {
            std::vector<T> results;
            results.reserve(all->size());
            for (const auto& task : *all) results.push_back(task.Get());
            source.SetResult(std::move(results));
        }
    };
    for (const auto& task : *all) task.state()->OnFinished(finishOne);
    finishOne();  // the extra count keeps an early finisher from completing before every task is listed
    return source.task();
}

template <class T>
auto WhenAll(const std::vector<Task<T>>& tasks) {
    return WhenAll(std::span<const Task<T>>(tasks));
}

}  // namespace engine
