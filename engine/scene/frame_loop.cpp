#include "engine/scene/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/guard.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

constexpr std::string_view kPhaseNames[kFramePhaseCount] = {
    "frame: input",   "frame: fixed step", "frame: fixed-step tweens", "frame: physics", "frame: contacts",
    "frame: update",  "frame: routines",   "frame: tweens",            "frame: animation", "frame: late update",
    "frame: destruction", "frame: layout", "frame: drawing",           "frame: saving"};

class SteadyFrameClock final : public FrameClock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void SleepUntil(double seconds) override {
        const double wait = seconds - Seconds();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::string_view ToString(FramePhase phase) { return kPhaseNames[static_cast<std::size_t>(phase)]; }

std::unique_ptr<FrameClock> MakeSteadyFrameClock() { return std::make_unique<SteadyFrameClock>(); }

FrameLoop::FrameLoop(World& world, FrameClock& clock) : world_(world), clock_(clock) {}

Connection FrameLoop::Add(FramePhase phase, std::function<void(const FrameTime&)> callback) {
    return phases_[static_cast<std::size_t>(phase)].Connect(
        [phase, callback = std::move(callback)](const FrameTime& time) {
            Guarded(ToString(phase), [&] { callback(time); });
        });
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = std::max(1, framesPerSecond); }

void FrameLoop::SetTimeScale(float scale) {
    timeScale_ = std::max(0.0f, scale);
    world_.time_.timeScale = timeScale_;
}

const FrameTime& FrameLoop::time() const { return world_.time(); }

void FrameLoop::RunFrame() {
    const double now = clock_.Seconds();
    const double delta = frameStart_ < 0 ? 1.0 / targetFrameRate_ : now - frameStart_;
    frameStart_ = now;
    Run(delta);
    clock_.SleepUntil(frameStart_ + 1.0 / targetFrameRate_);
}

void FrameLoop::StepFrame() {
    Run(kFixedStep);
    clock_.SleepUntil(clock_.Seconds() + kFixedStep);
    frameStart_ = clock_.Seconds();
}

void FrameLoop::Emit(FramePhase phase) { phases_[static_cast<std::size_t>(phase)].Emit(world_.time_); }

void FrameLoop::Run(double realDelta) {
    FrameTime& time = world_.time_;
    const double delta = std::clamp(realDelta, 0.0, kMaxDelta);
    const double scaled = delta * timeScale_;
    time.frame += 1;
    time.timeScale = timeScale_;
    time.unscaledDeltaTime = delta;
    time.deltaTime = scaled;
    time.unscaledTime += delta;
    time.time += scaled;
    time.fixedDeltaTime = kFixedStep;

    Emit(FramePhase::Input);

    // A step is taken when the accumulated game time reaches it, give or take rounding, so that frames of exactly
    // 1/60 s take exactly one step each.
    accumulator_ += scaled;
    constexpr double kSlack = 1e-9;
    int steps = 0;
    while (accumulator_ + kSlack >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        accumulator_ = std::max(0.0, accumulator_ - kFixedStep);
        ++steps;
        time.inFixedStep = true;
        time.deltaTime = kFixedStep;
        time.fixedTime += kFixedStep;
        world_.RunFixedStep();
        Emit(FramePhase::FixedStep);
        Emit(FramePhase::FixedTweens);
        Emit(FramePhase::Physics);
        Emit(FramePhase::Contacts);
    }
    // Time beyond the five steps is dropped rather than owed to later frames, which would fall further behind.
    if (accumulator_ + kSlack >= kFixedStep) accumulator_ = std::fmod(accumulator_, kFixedStep);
    time.inFixedStep = false;
    time.deltaTime = scaled;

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
    Emit(FramePhase::Drawing);
    Emit(FramePhase::Saving);
}

}  // namespace engine
