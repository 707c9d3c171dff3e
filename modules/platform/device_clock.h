#pragma once

#include "modules/framework/utilities/date_time.h"

namespace engine {
class Clock;
}

namespace modules::platform {

// The device's own clock as the platform modules read it: the one the application runs on (under the driver a
// virtual one, whose device clock a script may move), or the system's while none is given.
class DeviceClock {
public:
    // The clock stays owned by the caller; null goes back to the system's.
    static void Use(const engine::Clock* clock);
    static general::DateTime UtcNow();
    // The same moment in the device's own time zone.
    static general::DateTime LocalNow();
    // Seconds that only ever go forward, whatever the device clock does: for measuring how much time has passed.
    static double MonotonicSeconds();
};

}  // namespace modules::platform
