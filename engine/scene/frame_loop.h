#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/signal.h"
#include "engine/scene/frame_time.h"

namespace engine {

class World;

// The parts of a frame, in the order they run. The fixed-step parts run once per fixed step, up to five times a
// frame; the world's scripts run first in FixedStep, Update and LateUpdate, and the world destroys what was
// destroyed at the start of Destruction.
enum class FramePhase {
    Input,
    FixedStep,    // scripts' fixed hooks
    FixedTweens,  // tweens and routines on fixed-step time
    Physics,
    Contacts,     // contact callbacks
    Update,       // scripts' updates
    Routines,     // routines and main-thread tasks
    Tweens,
    Animation,    // cut-out animation and particles
    LateUpdate,   // scripts' late updates
    Destruction,
    Layout,
    Drawing,
    Saving,
};
inline constexpr std::size_t kFramePhaseCount = 14;
std::string_view ToString(FramePhase phase);

// Where the loop reads real time and waits for the next frame, so that the driver and tests can put a virtual
// clock in its place.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Seconds() const = 0;
    virtual void SleepUntil(double seconds) = 0;
};
// The machine's steady clock.
std::unique_ptr<FrameClock> MakeSteadyFrameClock();

// The game's frame: input, fixed steps of 1/60 s (at most five a frame), update, routines, tweens, animation, late
// update, deferred destruction, layout, drawing and saving. It caps the frame rate at the game's target, clamps a
// frame's delta to 0.1 s, and multiplies game time by the global time scale. Subsystems that the scene knows nothing
// of (input, tweens, physics, drawing, saving...) take part by adding callbacks to their phase.
class FrameLoop {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr int kMaxFixedStepsPerFrame = 5;
    static constexpr double kMaxDelta = 0.1;

    FrameLoop(World& world, FrameClock& clock);

    // Adds a callback to a phase; it runs after those added before it, for as long as the connection lives.
    [[nodiscard]] Connection Add(FramePhase phase, std::function<void(const FrameTime&)> callback);

    // One frame in real time: the delta is the time since the last frame began, and the loop then waits so that
    // frames come no faster than the target rate.
    void RunFrame();
    // One frame of exactly 1/60 s, as fast as possible, moving the clock on by that much (the driver and tests).
    void StepFrame();

    int targetFrameRate() const { return targetFrameRate_; }
    // The cap on frames a second (the game chooses 60 or 30); at least 1.
    void SetTargetFrameRate(int framesPerSecond);
    float timeScale() const { return timeScale_; }
    // Multiplies game time: the frame delta, the fixed steps, scaled tweens, animation and particles. Not below 0.
    void SetTimeScale(float scale);

    const FrameTime& time() const;
    World& world() const { return world_; }

private:
    void Run(double realDelta);
    void Emit(FramePhase phase);

    World& world_;
    FrameClock& clock_;
    std::array<Signal<const FrameTime&>, kFramePhaseCount> phases_;
    int targetFrameRate_ = 60;
    float timeScale_ = 1;
    double accumulator_ = 0;
    double frameStart_ = -1;
};

}  // namespace engine
