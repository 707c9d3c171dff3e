#pragma once

#include <stdexcept>
#include <string>

namespace modules::general {

// The kinds of misuse that the module framework reports. Each carries the fixed text of the place that raises it;
// the framework's own callers do not catch them, so a mistake in wiring the modules surfaces where it was made.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ArgumentOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Names the disposed object ("IServiceContainer") as its text.
class ObjectDisposedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class CastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace modules::general
