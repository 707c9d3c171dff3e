#include "engine/base/clock.h"

#include <chrono>
#include <stdexcept>

namespace engine {
namespace {

double SecondsSinceEpoch(std::chrono::system_clock::time_point point) {
    return std::chrono::duration<double>(point.time_since_epoch()).count();
}

}  // namespace

double SystemClock::DeviceTime() const { return SecondsSinceEpoch(std::chrono::system_clock::now()); }

double SystemClock::TrueTime() const { return SecondsSinceEpoch(std::chrono::system_clock::now()); }

double SystemClock::Monotonic() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void VirtualClock::Advance(double seconds) {
    // Real time never runs backwards; a negative step is a caller's mistake, not a time travel.
    if (!(seconds >= 0)) throw std::invalid_argument("a clock cannot be advanced by a negative time");
    elapsed_ += seconds;
}

}  // namespace engine
