#pragma once

#include <cstdint>

#include "game/core/time/time_service.h"

namespace testsupport {

// The game's clock as a test sets it: every delta is `delta`, real time is `realtime`, the device's Unix time is
// `timestamp`, the time scale and the pause that the code under test sets are kept in `scale` and `paused`, and each
// blanking of the frame's deltas sets them to 0 and is counted in `resets`.
class StepTime final : public game::ITimeService {
public:
    float DeltaTime() const override { return delta; }
    float UnscaledDeltaTime() const override { return delta; }
    float FixedDeltaTime() const override { return delta; }
    float RealtimeSinceStartup() const override { return realtime; }
    float GameTime() const override { return realtime; }
    std::int64_t Timestamp() const override { return timestamp; }
    void SetTimeScale(float value) override { scale = value; }
    void SetPaused(bool value) override { paused = value; }
    bool IsPaused() const override { return paused; }
    void ResetDeltaTime() override {
        delta = 0;
        ++resets;
    }

    float delta = 0;
    float realtime = 0;
    float scale = 1;
    bool paused = false;
    std::int64_t timestamp = 0;
    int resets = 0;
};

}  // namespace testsupport
