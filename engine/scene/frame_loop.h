#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/game_time.h"
#include "engine/base/signal.h"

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
    Contacts,  // contact callbacks
    Update,    // scripts' updates
    Routines,  // routines and main-thread tasks
    Tweens,
    Animation,   // cut-out animation and particles
    LateUpdate,  // scripts' late updates
    Destruction,
    Layout,
    Drawing,
    Saving,
};
inline constexpr std::size_t kFramePhaseCount = 14;
std::string_view ToString(FramePhase phase);

// The game's frame: input, fixed steps of 1/60 s (at most five a frame), update, routines, tweens, animation, late
// update, deferred destruction, layout, drawing and saving. It caps the frame rate at the game's target, clamps a
// frame's delta to 0.1 s, and multiplies game time by the global time scale. Subsystems that the scene knows nothing
// of (input, tweens, physics, drawing, saving...) take part by adding callbacks to their phase.
class FrameLoop {
public:
    // Frames measured on a clock; waiting for the next frame sleeps.
    FrameLoop(World& world, const Clock& clock);
    // Frames on a virtual clock: waiting moves it on instead of sleeping, and so does each driven frame.
    FrameLoop(World& world, VirtualClock& clock);

    // Adds a callback to a phase; it runs after those added before it, for as long as the connection lives.
    [[nodiscard]] Connection Add(FramePhase phase, std::function<void(const GameTime&)> callback);

    // One frame in real time: the delta is the time since the last frame began, and the loop then waits so that
    // frames come no faster than the target rate (unless hurried, below).
    void RunFrame();
    // One frame of exactly `seconds` (1/60 s unless told), as fast as possible; a virtual clock moves on by that much
    // (the driver and tests).
    void StepFrame(double seconds = GameTime::kFixedDelta);

    // How a real-time loop spends what is left of a frame once it has run: it sleeps unless told otherwise (a window
    // lets an event cut a still screen's wait short, so that a tap is answered at once).
    void SetWait(std::function<void(double seconds)> wait) { wait_ = std::move(wait); }

    // For a start whose steps each wait for the next frame: for `seconds` on the loop's clock, or until EndHurry, a
    // real-time frame follows the last at once instead of waiting for its time, and draws only once the target
    // rate's time has passed since the last frame drawn, so that the steps come as fast as they run while the picture
    // keeps its pace. The frame that asks for the hurry already follows at once; the one that ends it waits.
    void HurryFor(double seconds);
    void EndHurry();

    int targetFrameRate() const { return targetFrameRate_; }
    // The cap on frames a second (the game chooses 60 or 30); at least 1.
    void SetTargetFrameRate(int framesPerSecond);
    float timeScale() const;
    // Multiplies game time: the frame delta, the fixed steps, scaled tweens, animation and particles. Not below 0.
    void SetTimeScale(float scale);

    const GameTime& time() const;
    World& world() const { return world_; }

private:
    void Run(double realDelta, bool drawing);
    void Emit(FramePhase phase);
    void WaitUntil(double monotonic);

    World& world_;
    const Clock& clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::array<Signal<const GameTime&>, kFramePhaseCount> phases_;
    std::function<void(double seconds)> wait_;
    int targetFrameRate_ = 60;
    double frameStart_ = -1;
    double drawnAt_ = -1;  // when the last frame that drew began
    double hurriedUntil_ = -1;
};

}  // namespace engine
