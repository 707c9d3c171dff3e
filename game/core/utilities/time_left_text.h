#pragma once

#include <string>
#include <string_view>

namespace game {

// The time left on a timer as its countdown shows it: the whole hours in full (a day and more runs past 24), then the
// minutes and the seconds of the seconds left (truncated, and none below zero), in a composite format such as
// "{0:D2}:{1:D2}:{2:D2}".
std::string FormatHoursMinutesSeconds(std::string_view format, float seconds);

}  // namespace game
