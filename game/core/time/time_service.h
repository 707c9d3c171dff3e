#pragma once

#include <cstdint>

#include "game/core/service.h"

namespace engine {
class Clock;
class FrameLoop;
}  // namespace engine

namespace game {

// The game's clock as systems and services read it: this frame's deltas (scaled, unscaled and the fixed step), real
// time since start, scaled game time, the device's UTC time in whole seconds, the global time scale and the player's
// pause. Inside a fixed step the scaled delta is that step's length, so that what runs there (the race) moves by the
// same amount at any frame rate.
class ITimeService {
public:
    virtual ~ITimeService() = default;

    virtual float DeltaTime() const = 0;
    virtual float UnscaledDeltaTime() const = 0;
    virtual float FixedDeltaTime() const = 0;
    virtual float RealtimeSinceStartup() const = 0;
    virtual float GameTime() const = 0;
    virtual std::int64_t Timestamp() const = 0;
    virtual void SetTimeScale(float scale) = 0;
    // While paused, game time stands (no fixed step, no scaled delta, tween or animation) whatever the time scale;
    // the scale set meanwhile applies once the pause ends.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
    // The three deltas read 0 for the rest of this frame: time spent away is not counted once more.
    virtual void ResetDeltaTime() = 0;
};

// The time service over the engine's frame loop and the device's clock. The application hands both over once at
// start, before the services are made; a service made without them reads zero times (a test's bare contexts).
class EngineTimeService final : public Service, public ITimeService {
public:
    // Both stay owned by the caller and must outlive the services; null takes them away again.
    static void UseEngine(engine::FrameLoop* loop, const engine::Clock* clock);

    explicit EngineTimeService(Contexts& contexts);

    float DeltaTime() const override;
    float UnscaledDeltaTime() const override;
    float FixedDeltaTime() const override;
    float RealtimeSinceStartup() const override;
    float GameTime() const override;
    std::int64_t Timestamp() const override;
    void SetTimeScale(float scale) override;
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return paused_; }
    void ResetDeltaTime() override;

private:
    bool IsResetFrame() const;
    void ApplyTimeScale() const;

    std::int64_t deltaTimeResetFrame_ = 0;
    float timeScale_ = 1;
    bool paused_ = false;
};

}  // namespace game
