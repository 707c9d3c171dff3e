#pragma once

// The inside of tweens and sequences, shared by the handle, the runner and the value kinds; not for game code.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/tween/tween.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    Owner owner;
    const void* target = nullptr;
    TweenTime time = TweenTime::Scaled;
    float delay = 0;
    float timeScale = 1;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    std::shared_ptr<const AnimationCurve> curve;
    bool relative = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    TweenCore* parent = nullptr;  // the sequence that plays this one; it owns this
    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool began = false;  // start values taken
    bool inStep = false;
    bool completeWhenStepEnds = false;
    bool rendering = false;  // showing a pose without callbacks
    float delayElapsed = 0;
    double position = 0;  // seconds into all loops; double, so that an endless tween keeps its precision for hours
    int loopsDone = 0;

    // One loop's length.
    virtual float LoopDuration() const = 0;
    virtual void SetFrom() {}

    bool endless() const { return loops < 0; }
    float TotalDuration() const { return endless() ? std::numeric_limits<float>::infinity() : LoopDuration() * loops; }
    // Inside a sequence an endless tween plays once.
    float TotalInSequence() const { return LoopDuration() * (loops < 0 ? 1 : loops); }

    // Advances by `delta` seconds of its own time, delay first; fires callbacks.
    void Advance(float delta);
    // Moves to `to` seconds into its loops, forward, firing callbacks on the way.
    void Goto(double to);
    // Shows the state at `at` seconds without callbacks (a sequence playing backwards).
    void Render(float at);
    // Back to its start, for the next round of a sequence that restarts.
    void Rewind();
    void Complete();
    void Kill(bool complete);

    // Calls into game code, if the owner still lives.
    void Call(const std::function<void()>& call) const {
        if (call && owner.alive()) call();
    }

protected:
    // Takes the start values.
    virtual void Begin() {}
    // Shows loop `loop` at `local` seconds into it, `forward` when time runs forward.
    virtual void Apply(float local, int loop, bool forward) = 0;

private:
    void Start();
    void ApplyLoop(float local, int loop, bool forward);
    void Finish();
};

// A tween whose value is `Shape(start, eased progress, loop)`.
template <class T>
class ValueCore : public TweenCore {
public:
    float duration = 0;
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end{};
    bool fromSet = false;
    bool shortestAngle = false;

    float LoopDuration() const override { return duration; }
    void SetFrom() override;
    void SetFromValue(T value);

protected:
    void Begin() override;
    void Apply(float local, int loop, bool forward) override;
    virtual T Shape(float progress, int loop) const;
    float Progress(float local) const;
};

// A tween that follows a fixed shape about its start value: punches, shakes and jumps.
template <class T>
class ShapeCore : public ValueCore<T> {
public:
    std::function<T(T start, float progress)> shape;

protected:
    T Shape(float progress, int loop) const override { return shape(this->start, progress); }
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        float at = 0;
        std::shared_ptr<TweenCore> tween;  // or else
        std::function<void()> call;
    };

    std::vector<Item> items;
    float length = 0;
    float lastAt = 0;  // where the tween added last starts, for Join

    float LoopDuration() const override { return length; }
    void Add(float at, const std::shared_ptr<TweenCore>& tween);
    void Shift(float seconds);
    // Puts the items in time order, keeping the order of those at the same time.
    void Sort();

protected:
    void Begin() override;
    void Apply(float local, int loop, bool forward) override;

private:
    float reached_ = -1;  // how far into the current loop time has gone
    int loop_ = -1;
};

}  // namespace engine::detail
