#include "modules/framework/utilities/system_time.h"

#include "modules/framework/utilities/date_time.h"

namespace modules::general {

namespace {

double LaunchTime() {
    static const double launch = SystemTime::time();
    return launch;
}

}  // namespace

double SystemTime::time() { return static_cast<double>(DateTime::Now().ticks()) * 1e-7; }

double SystemTime::timeSinceLaunch() {
    const double launch = LaunchTime();
    return time() - launch;
}

}  // namespace modules::general
