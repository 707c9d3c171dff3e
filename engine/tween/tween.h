#pragma once

#include <functional>
#include <memory>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {
class TweenCore;
}

// How a looping tween starts each round: from the start again, back and forth, or onward from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };
// The time a tween counts on: game time (under the global time scale), real time, or the fixed physics step.
enum class TweenTime { Scaled, Unscaled, Fixed };

// Names a running tween or sequence; made by a TweenRunner. It is weak: once the tween has ended (completed or killed)
// every call does nothing, so holding one past its tween, and killing twice, are harmless. Setters return the handle,
// so that a tween is described in one expression:
//     runner.To(owner, getter, setter, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Alive: neither completed nor killed.
    bool active() const;
    bool playing() const;
    // Seconds played (delay excluded, loops included) and the length of one loop.
    float elapsed() const;
    float duration() const;
    // All loops: infinite for an endless tween.
    float fullDuration() const;
    int completedLoops() const;

    TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
    // Follows the curve instead of a named ease: its value at (progress × the curve's length).
    TweenHandle& SetEase(AnimationCurve curve);
    TweenHandle& SetDelay(float seconds);
    // `loops` rounds in all; -1 loops forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetTimeScale(float scale);
    TweenHandle& SetUpdate(TweenTime time);
    // The end value becomes an offset from the value found when the tween starts.
    TweenHandle& SetRelative(bool relative = true);
    // Plays backwards: jumps to the end value now and tweens to the current one.
    TweenHandle& From();
    template <class T>
    TweenHandle& From(T start);
    // What the tween works on, so that all tweens of it can be killed together.
    TweenHandle& SetTarget(const void* target);

    TweenHandle& OnStart(std::function<void()> call);
    TweenHandle& OnUpdate(std::function<void()> call);
    TweenHandle& OnStepComplete(std::function<void()> call);
    TweenHandle& OnComplete(std::function<void()> call);
    TweenHandle& OnKill(std::function<void()> call);

    void Pause();
    void Play();
    // Jumps to the end (of the current round, for an endless one), calls the completion and ends the tween.
    void Complete();
    // Ends the tween where it is, or completed first.
    void Kill(bool complete = false);

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.core() == b.core(); }

protected:
    friend class SequenceHandle;
    friend class TweenRunner;
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

private:
    std::weak_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks, played as one tween. Append puts a tween after everything so far,
// Join beside the tween added last, Insert at a given time; the tweens given to a sequence belong to it from then on.
class SequenceHandle : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& Prepend(const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> call);
    SequenceHandle& InsertCallback(float at, std::function<void()> call);
};

}  // namespace engine
