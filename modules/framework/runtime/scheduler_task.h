#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/base/handle.h"

namespace modules::general {

class Scheduler;

// The owner a scheduled call belongs to, compared by identity. A call whose owner is none, or an engine object that has
// been destroyed, never runs.
class SchedulerTarget {
public:
    SchedulerTarget() = default;
    SchedulerTarget(std::nullptr_t) {}
    template <class T>
    SchedulerTarget(const T* object) : identity_(object) {
        if constexpr (std::is_base_of_v<engine::Trackable, T>) {
            if (object) owner_ = engine::Owner(static_cast<const engine::Trackable&>(*object));
        }
    }

    bool alive() const { return identity_ != nullptr && owner_.alive(); }
    const void* identity() const { return identity_; }

    friend bool operator==(const SchedulerTarget& a, const SchedulerTarget& b) { return a.identity_ == b.identity_; }

private:
    const void* identity_ = nullptr;
    engine::Owner owner_;
};

// What a scheduled call runs. Two actions are equal when they call the same function, or the same member function on
// the same receiver; an action made from any other callable is equal only to its own copies, so a caller that wants to
// unschedule or pause it keeps it.
class SchedulerAction {
public:
    SchedulerAction() = default;
    SchedulerAction(std::nullptr_t) {}
    SchedulerAction(void (*function)()) : call_(function) {
        if (function) std::memcpy(method_.data(), &function, sizeof function);
        kind_ = function ? Kind::Function : Kind::None;
    }
    template <class R>
    SchedulerAction(R* receiver, void (R::*method)())
        : call_([receiver, method] { (receiver->*method)(); }), receiver_(receiver), kind_(Kind::Member) {
        static_assert(sizeof method <= sizeof(MethodBytes));
        std::memcpy(method_.data(), &method, sizeof method);
    }
    explicit SchedulerAction(std::function<void()> call)
        : call_(std::move(call)), identity_(std::make_shared<const char>('\0')), kind_(Kind::Callable) {
        if (!call_) kind_ = Kind::None;
    }

    explicit operator bool() const { return kind_ != Kind::None; }
    void operator()() const { call_(); }
    // How the scheduler's log names the action.
    std::string ToString() const;

    friend bool operator==(const SchedulerAction& a, const SchedulerAction& b);

private:
    enum class Kind { None, Function, Member, Callable };
    struct Probe {
        virtual ~Probe() = default;
    };
    using MethodBytes = std::array<unsigned char, sizeof(void (Probe::*)())>;

    std::function<void()> call_;
    const void* receiver_ = nullptr;
    MethodBytes method_{};
    std::shared_ptr<const char> identity_;
    Kind kind_ = Kind::None;
};

// One call that the scheduler runs on the main thread: every frame step, once after a delay, or repeatedly at an
// interval, counted in game or real time. Tasks are shared: the scheduler's lists hold them and a one-shot is handed
// to its caller. Interval, elapsed time and the pause flag may be changed from other threads while the main thread
// advances the task.
class SchedulerTask : public std::enable_shared_from_this<SchedulerTask> {
public:
    SchedulerTask(SchedulerTarget target, SchedulerAction method, float interval, bool unscaled);
    SchedulerTask(SchedulerTarget target, SchedulerAction method, float interval, bool unscaled, bool autoRemove);
    SchedulerTask(const SchedulerTask&) = delete;
    SchedulerTask& operator=(const SchedulerTask&) = delete;

    const SchedulerTarget& Target() const { return target_; }
    const SchedulerAction& Method() const { return method_; }
    float Interval() const { return interval_.load(std::memory_order_relaxed); }
    void SetInterval(float seconds) { interval_.store(seconds, std::memory_order_relaxed); }
    float Elapsed() const { return elapsed_.load(std::memory_order_relaxed); }
    void SetElapsed(float seconds) { elapsed_.store(seconds, std::memory_order_relaxed); }
    bool AutoRemove() const { return autoRemove_; }
    bool Paused() const { return paused_.load(std::memory_order_relaxed); }
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool IsNeedUnscaledDeltaTime() const { return unscaled_; }

    // The per-frame advance: accumulates the delta and fires at most once when the interval is reached, keeping the
    // surplus. A one-shot is queued for removal before its action runs.
    void CustomUpdate(float deltaTime);
    // The time left until the next firing, between 0 and the interval.
    float GetRemainingTime() const;

private:
    friend class Scheduler;

    SchedulerTarget target_;
    SchedulerAction method_;
    std::atomic<float> interval_;
    std::atomic<float> elapsed_{0};
    bool autoRemove_;
    std::atomic<bool> paused_{false};
    bool unscaled_;
    Scheduler* scheduler_ = nullptr;  // the one whose lists hold the task, for a one-shot's removal
    // Where the task stands in its scheduler's active list, so that a removal takes no search.
    std::list<std::shared_ptr<SchedulerTask>>::iterator activePosition_;
    bool active_ = false;
};

}  // namespace modules::general
