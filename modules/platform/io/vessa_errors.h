#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "modules/framework/ioc/framework_errors.h"

// The typed errors by which the host framework and its storage report misuse and failure. Misuse surfaces where it
// was made; failures of reading and writing are caught and logged by the data sources, which tell input/output
// errors (IoError) from a stored text that does not fit.
namespace modules::vessa {

using general::CastError;
using general::InvalidOperationError;
using general::NotSupportedError;

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A required argument left empty; names the parameter.
class ArgumentNullError : public general::ArgumentError {
public:
    explicit ArgumentNullError(std::string parameterName)
        : general::ArgumentError("Value cannot be null. (Parameter '" + parameterName + "')"),
          parameterName_(std::move(parameterName)) {}
    const std::string& parameterName() const { return parameterName_; }

private:
    std::string parameterName_;
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Text that is not in the form it claims to be.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file or stream that could not be opened, read or written.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EndOfStreamError : public IoError {
public:
    using IoError::IoError;
};

// Several errors collected from one walk, raised together once the walk is over.
class AggregateError : public std::runtime_error {
public:
    AggregateError(const std::string& message, std::vector<std::exception_ptr> errors)
        : std::runtime_error(message), errors_(std::move(errors)) {}
    const std::vector<std::exception_ptr>& errors() const { return errors_; }

private:
    std::vector<std::exception_ptr> errors_;
};

// What an error says, for a log line.
inline std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an error that is no exception";
    }
}

}  // namespace modules::vessa
