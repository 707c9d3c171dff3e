#pragma once

#include <string>

#include "modules/framework/utilities/date_time.h"

namespace engine {
class Clock;
}

namespace modules::analytics {

// Where the analytics of the modules read the date (the device's clock of the platform modules) and the real time
// that has passed since the game started: the application points it at the game's clock (the driver's virtual one
// included), tests at a clock of their own. Without one it reads the system clock.
class AnalyticsClock {
public:
    // Time since start counts from this call. Null goes back to the system clock.
    static void Use(const engine::Clock* clock);

    static general::DateTime UtcNow();
    static general::DateTime Now();
    // Real seconds since the game started (or since the clock was set).
    static double RealtimeSinceStartup();
};

// The general date-time form of the invariant culture: "MM/dd/yyyy HH:mm:ss", every field two digits but the year.
std::string FormatGeneralDateTime(const general::DateTime& time);

}  // namespace modules::analytics
