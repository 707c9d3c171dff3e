#pragma once

#include <string>

namespace modules::analytics {

// A flag as the back ends write it in their logs and event parameters, as their platforms' own code spells it.
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace modules::analytics
