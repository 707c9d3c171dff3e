#pragma once

#include <optional>

namespace game {

// One frame of a countdown that the game's clock runs down, `delta` seconds of it at `scale` (an entity's own time
// scale): the seconds left, or none once the countdown has run out. Every delay, timer and fade that waits on the
// game's clock steps through this, so that they all end alike at zero.
inline std::optional<float> CountDown(float left, float delta, float scale = 1.0f) {
    const float after = left - delta * scale;
    if (after > 0) return after;
    return std::nullopt;
}

// The time scale that an entity's countdowns run at: its own, or the game's when it has none.
template <class E>
float TimeScaleOf(const E& entity) {
    return entity.hasTimeScale() ? entity.timeScale().value : 1.0f;
}

}  // namespace game
