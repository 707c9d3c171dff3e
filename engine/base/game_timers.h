#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/cancellation.h"
#include "engine/base/handle.h"
#include "engine/base/tasks.h"

namespace engine {

// Which clock a wait counts on: game time follows the global time scale (a paused game waits), real time does not.
enum class TimeKind { Scaled, Unscaled };

// Delays on the game's clock: a task that finishes once the frame has counted off its seconds. Time comes only from
// the frame's deltas, so under the driver's virtual clock a time-out lasts as long in every replay.
class GameTimers {
public:
    GameTimers();
    ~GameTimers();  // cancels the delays still waiting
    GameTimers(const GameTimers&) = delete;
    GameTimers& operator=(const GameTimers&) = delete;

    // Any thread. Finishes in the first Tick whose counted time reaches `seconds` (a delay of 0 in the next Tick);
    // is cancelled when the token is.
    Task<void> Delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
    // The same, bound to an owner: once the owner has died the delay ends cancelled at the next Tick, so that a
    // coroutine of the owner's waiting on it unwinds instead of carrying on into a dead object.
    Task<void> Delay(Owner owner, double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});

    // Main thread, once a frame.
    void Tick(double scaledDelta, double unscaledDelta);
    std::size_t pending() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
