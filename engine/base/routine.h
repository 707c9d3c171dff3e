#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/tasks.h"

namespace engine {

class RoutineRunner;

// The waits a routine can make. Each is written `co_await Wait...`.
struct NextFrame {};
struct NextFixedStep {};
struct WaitSeconds {
    float seconds;
};
struct WaitUnscaledSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A piece of game behaviour spread over frames, written as a C++20 coroutine: it runs until it waits for the next
// frame, the next fixed step, some seconds of game or real time, a condition, a task or another routine, and the
// frame resumes it when that wait is over. A routine does nothing until a RoutineRunner starts it; awaiting another
// routine runs that one inside this one.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Frame, FixedStep, Seconds, UnscaledSeconds, Condition, Child };

    struct promise_type {
        Wait wait = Wait::None;
        float remaining = 0;
        std::function<bool()> ready;  // the condition, or a task's "has finished"
        Handle child;                 // the routine this one awaits
        Handle parent;                // the routine that awaits this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                Handle parent;
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle) noexcept {
                    return parent ? std::coroutine_handle<>(parent) : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToParent{parent};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return Suspend(Wait::Frame); }
        std::suspend_always await_transform(NextFixedStep) { return Suspend(Wait::FixedStep); }
        std::suspend_always await_transform(WaitSeconds wait) { return Suspend(Wait::Seconds, wait.seconds); }
        std::suspend_always await_transform(WaitUnscaledSeconds wait) {
            return Suspend(Wait::UnscaledSeconds, wait.seconds);
        }
        std::suspend_always await_transform(WaitUntil wait) {
            return Suspend(Wait::Condition, 0, std::move(wait.condition));
        }
        std::suspend_always await_transform(WaitWhile wait) {
            return Suspend(Wait::Condition, 0, [condition = std::move(wait.condition)] { return !condition(); });
        }
        // A task is polled once a frame; the routine goes on with its result (or its failure) when it has finished.
        template <class T>
        auto await_transform(Task<T> task) {
            struct TaskWait {
                promise_type& promise;
                Task<T> task;
                bool await_ready() const { return task.done(); }
                void await_suspend(Handle) {
                    promise.wait = Wait::Condition;
                    promise.ready = [state = task.state()] { return state->finished(); };
                }
                T await_resume() {
                    promise.wait = Wait::None;
                    promise.ready = nullptr;
                    return task.Get();
                }
            };
            return TaskWait{*this, std::move(task)};
        }
        // Another routine runs inside this one, starting at once; this one goes on in the same frame as it ends.
        auto await_transform(Routine routine) {
            struct ChildWait {
                promise_type& promise;
                Routine routine;
                bool await_ready() const { return !routine.handle_ || routine.handle_.done(); }
                std::coroutine_handle<> await_suspend(Handle self) {
                    promise.wait = Wait::Child;
                    promise.child = routine.handle_;
                    routine.handle_.promise().parent = self;
                    return routine.handle_;
                }
                void await_resume() {
                    promise.wait = Wait::None;
                    promise.child = nullptr;
                    if (routine.handle_ && routine.handle_.promise().error) {
                        std::rethrow_exception(routine.handle_.promise().error);
                    }
                }
            };
            return ChildWait{*this, std::move(routine)};
        }

    private:
        std::suspend_always Suspend(Wait kind, float seconds = 0, std::function<bool()> condition = nullptr) {
            wait = kind;
            remaining = seconds;
            ready = std::move(condition);
            return std::suspend_always{};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

private:
    friend class RoutineRunner;
    friend class RoutineHandle;
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

// Names a started routine; safe to hold after it has ended. Stopping it ends it where it waits (its locals are
// destroyed); stopping twice, or after it ended, does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;

    void Stop();
    bool running() const;

private:
    friend class RoutineRunner;
    struct Entry;
    explicit RoutineHandle(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}

    std::weak_ptr<Entry> entry_;
};

// Resumes the routines of one world once per frame (and those that wait for a fixed step on each fixed step). Each
// routine is bound to an owner: once that dies, the routine is ended without being resumed again. A routine that
// throws is ended and its error logged with the given source.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Owner owner, Routine routine, std::string source = "routine");

    // Once a frame, with the frame's scaled and unscaled deltas: resumes the routines whose wait is over. Routines
    // started during the call are looked at from the next frame.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Once per fixed step: resumes the routines that wait for it.
    void FixedUpdate();

    void StopAll();
    // Routines started and not yet ended.
    std::size_t size() const;

private:
    void Walk(bool fixedStep, float delta, float unscaledDelta);
    void Step(const std::shared_ptr<RoutineHandle::Entry>& entry, bool fixedStep, float delta, float unscaledDelta);
    void Resume(RoutineHandle::Entry& entry, Routine::Handle leaf);
    void Sweep();

    std::vector<std::shared_ptr<RoutineHandle::Entry>> entries_;
    std::vector<std::shared_ptr<RoutineHandle::Entry>> snapshot_;  // reused between updates
    bool walking_ = false;
};

}  // namespace engine
