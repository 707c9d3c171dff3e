/*
 * Drives a world through its frames: RunFrame measures real time and then waits, StepFrame takes a
 * given length, and both go through Run, which emits the phases in a fixed order. Game time and
 * its scale live in the world's own time object, which is also what callbacks receive.
 */
#include "engine/scene/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/guard.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Indexed by the value of FramePhase, so the order must match the enum; a missing entry would
// still compile and leave an empty name at the end.
constexpr std::string_view kPhaseNames[kFramePhaseCount] = {
    "frame: input",     "frame: fixed step",  "frame: fixed-step tweens", "frame: physics",
    "frame: contacts",  "frame: update",      "frame: routines",          "frame: tweens",
    "frame: animation", "frame: late update", "frame: destruction",       "frame: layout",
    "frame: drawing",   "frame: saving"};

}  // namespace

std::string_view ToString(FramePhase phase) { return kPhaseNames[static_cast<std::size_t>(phase)]; }

FrameLoop::FrameLoop(World& world, const Clock& clock) : world_(world), clock_(clock) {}

FrameLoop::FrameLoop(World& world, VirtualClock& clock) : world_(world), clock_(clock), virtualClock_(&clock) {}

Connection FrameLoop::Add(FramePhase phase, std::function<void(const GameTime&)> callback) {
    // Guarded wraps each callback separately, under the name of its phase, instead of wrapping the
    // phase as a whole.
    return phases_[static_cast<std::size_t>(phase)].Connect(
        [phase, callback = std::move(callback)](const GameTime& time) {
            Guarded(ToString(phase), [&] { callback(time); });
        });
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = std::max(1, framesPerSecond); }

float FrameLoop::timeScale() const { return world_.time_.timeScale; }

void FrameLoop::SetTimeScale(float scale) { world_.time_.timeScale = std::max(0.0f, scale); }

const GameTime& FrameLoop::time() const { return world_.time(); }

void FrameLoop::HurryFor(double seconds) { hurriedUntil_ = clock_.Monotonic() + seconds; }

void FrameLoop::EndHurry() { hurriedUntil_ = -1; }

void FrameLoop::RunFrame() {
    const double now = clock_.Monotonic();
    const double frameSeconds = 1.0 / targetFrameRate_;
    // The first frame has no predecessor and counts as one target frame, 1/60 s at a rate of 60.
    const double delta = frameStart_ < 0 ? frameSeconds : now - frameStart_;
    frameStart_ = now;
    const bool hurried = now < hurriedUntil_;
    // At a rate of 60, a hurried frame 5 ms after the last drawn one skips drawing; one 17 ms
    // after it draws.
    const bool drawing = !hurried || drawnAt_ < 0 || now - drawnAt_ >= frameSeconds;
    if (drawing) drawnAt_ = now;
    Run(delta, drawing);
    // A hurry asked for or ended during the frame counts for its wait: the frame that starts a hurry's steps follows
    // at once, and the one in which they end waits out its time.
    if (clock_.Monotonic() >= hurriedUntil_) WaitUntil(frameStart_ + frameSeconds);
}

void FrameLoop::StepFrame(double seconds) {
    Run(seconds, /*drawing=*/true);
    if (virtualClock_) virtualClock_->Advance(seconds);
    // Read after the clock has moved, so a following RunFrame measures from the end of this step
    // and does not count it twice.
    frameStart_ = clock_.Monotonic();
}

void FrameLoop::WaitUntil(double monotonic) {
    const double wait = monotonic - clock_.Monotonic();
    if (wait <= 0) return;
    if (virtualClock_) {
        virtualClock_->Advance(wait);
    } else if (wait_) {
        wait_(wait);
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

void FrameLoop::Emit(FramePhase phase) { phases_[static_cast<std::size_t>(phase)].Emit(world_.time_); }

void FrameLoop::Run(double realDelta, bool drawing) {
    GameTime& time = world_.time_;
    time.BeginFrame(realDelta);
    Emit(FramePhase::Input);
    time.inFixedStep = true;
    // The count is taken once, before the first step; when it is zero, the four fixed-step phases
    // are skipped for this frame.
    for (int steps = time.TakeFixedSteps(); steps > 0; --steps) {
        world_.RunFixedStep();
        Emit(FramePhase::FixedStep);
        Emit(FramePhase::FixedTweens);
        Emit(FramePhase::Physics);
        Emit(FramePhase::Contacts);
    }
    time.inFixedStep = false;
    world_.RunUpdate();
    Emit(FramePhase::Update);
    Emit(FramePhase::Routines);
    Emit(FramePhase::Tweens);
    Emit(FramePhase::Animation);
    world_.RunLateUpdate();
    Emit(FramePhase::LateUpdate);
    world_.RunEndOfFrame();
    Emit(FramePhase::Destruction);
    Emit(FramePhase::Layout);
    if (drawing) Emit(FramePhase::Drawing);
    Emit(FramePhase::Saving);
}

}  // namespace engine
