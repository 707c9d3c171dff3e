#pragma once

#include <any>

namespace game {

// A parameter of an analytics event: a number, a text or a flag, passed to the back end as it is.
using AnalyticsParameter = std::any;

}  // namespace game
