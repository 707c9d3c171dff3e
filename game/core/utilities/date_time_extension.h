#pragma once

#include <cstdint>

#include "modules/framework/utilities/date_time.h"

namespace game {

// Between calendar dates and the Unix seconds in which timers store their ends.
class DateTimeExtension {
public:
    static const modules::general::DateTime Epoch;

    // Whole seconds since the epoch, cut toward zero. The kind is not looked at: a local date counts as if it were UTC.
    static std::int64_t ToUnixTimestamp(modules::general::DateTime date);
    static modules::general::DateTime FromUnixTimestamp(std::int64_t seconds);
};

}  // namespace game
