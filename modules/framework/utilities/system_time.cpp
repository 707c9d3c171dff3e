#include "modules/framework/utilities/system_time.h"

#include "modules/framework/utilities/date_time.h"

namespace modules::general {

namespace {

double Now() { return static_cast<double>(DateTime::Now().ticks()) * 1e-7; }

// Taken on the first use of either clock, so that time since launch counts from whichever was asked first.
double LaunchTime() {
    static const double launch = Now();
    return launch;
}

}  // namespace

double SystemTime::time() {
    LaunchTime();
    return Now();
}

double SystemTime::timeSinceLaunch() {
    const double launch = LaunchTime();
    return Now() - launch;
}

}  // namespace modules::general
