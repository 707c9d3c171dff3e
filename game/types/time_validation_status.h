#pragma once

namespace game {

// The outcome of a server-time validation, as every timed feature receives it.
enum class TimeValidationStatus : int {
    Success = 0,
    NoInternet = 1,
    Timeout = 2,
    ServerError = 3,
    Cancel = 4,
};

}  // namespace game
