#pragma once

namespace modules::general {

// Seconds from the system's local date and time, and since the first use, for code that measures real time without
// the game's clock.
class SystemTime {
public:
    // The local date and time in seconds since 1 January 0001.
    static double time();
    static double timeSinceLaunch();
};

}  // namespace modules::general
