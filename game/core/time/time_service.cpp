/*
 * Answers time queries from one frame loop and one clock that all instances share, set through
 * UseEngine; each instance keeps its own time scale, pause flag and reset frame. Without a loop or
 * a clock the readings that need it are zero.
 */
#include "game/core/time/time_service.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"

namespace game {

namespace {

struct EngineClocks {
    engine::FrameLoop* loop = nullptr;
    const engine::Clock* clock = nullptr;
    double startMonotonic = 0;
};

EngineClocks& Clocks() {
    static EngineClocks clocks;
    return clocks;
}

}  // namespace

void EngineTimeService::UseEngine(engine::FrameLoop* loop, const engine::Clock* clock) {
    auto& clocks = Clocks();
    clocks.loop = loop;
    clocks.clock = clock;
    clocks.startMonotonic = clock != nullptr ? clock->Monotonic() : 0;
}

EngineTimeService::EngineTimeService(Contexts& contexts) : Service(contexts) {}

// A missing loop counts as a reset frame, which is why the delta getters may use the loop once
// this returns false.
bool EngineTimeService::IsResetFrame() const {
    const auto* loop = Clocks().loop;
    return loop == nullptr || loop->time().frameCount == deltaTimeResetFrame_;
}

float EngineTimeService::DeltaTime() const {
    if (IsResetFrame()) return 0.0f;
    const engine::GameTime& time = Clocks().loop->time();
    return time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
}

float EngineTimeService::UnscaledDeltaTime() const {
    return IsResetFrame() ? 0.0f : Clocks().loop->time().unscaledDeltaTime;
}

float EngineTimeService::FixedDeltaTime() const { return IsResetFrame() ? 0.0f : Clocks().loop->time().fixedDeltaTime; }

float EngineTimeService::RealtimeSinceStartup() const {
    const auto& clocks = Clocks();
    if (clocks.clock == nullptr) return 0.0f;
    // Subtracted as doubles and only then narrowed, so a large monotonic reading costs no
    // precision.
    return static_cast<float>(clocks.clock->Monotonic() - clocks.startMonotonic);
}

float EngineTimeService::GameTime() const {
    const auto* loop = Clocks().loop;
    return loop != nullptr ? static_cast<float>(loop->time().time) : 0.0f;
}

std::int64_t EngineTimeService::Timestamp() const {
    const auto* clock = Clocks().clock;
    if (clock == nullptr) return 0;
    return static_cast<std::int64_t>(std::trunc(clock->DeviceTime()));
}

void EngineTimeService::SetTimeScale(float scale) {
    timeScale_ = scale;
    ApplyTimeScale();
}

void EngineTimeService::SetPaused(bool paused) {
    paused_ = paused;
    ApplyTimeScale();
}

void EngineTimeService::ApplyTimeScale() const {
    // Pause wins over scale: after SetPaused(true), SetTimeScale(2) sends 0 to the loop and keeps
    // 2, which SetPaused(false) then sends.
    if (auto* loop = Clocks().loop) loop->SetTimeScale(paused_ ? 0.0f : timeScale_);
}

// Holds only until frameCount moves on, so nothing has to clear it.
void EngineTimeService::ResetDeltaTime() {
    if (const auto* loop = Clocks().loop) deltaTimeResetFrame_ = loop->time().frameCount;
}

}  // namespace game
