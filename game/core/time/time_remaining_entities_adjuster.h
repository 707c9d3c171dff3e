#pragma once

#include <cstdint>
#include <memory>

namespace game {

class Contexts;

// Shifts the running meta-game timers by the time the game spent in the background, when the per-frame countdowns
// did not run: the counting chests, bank-cell offers, game-mode and mission cooldowns, the fuel refill, the
// proposals and the mini events. A timer may go to zero or below; its own countdown then ends it.
class TimeRemainingEntitiesAdjuster {
public:
    explicit TimeRemainingEntitiesAdjuster(Contexts& contexts);
    ~TimeRemainingEntitiesAdjuster();

    // The offset in seconds: negative for time spent away.
    void Adjust(std::int64_t offset);

private:
    struct Groups;

    std::unique_ptr<Groups> groups_;
};

}  // namespace game
