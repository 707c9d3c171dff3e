#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace modules::general::assertions {

// A broken assumption in module code, with the stack where it was found.
class AssertionException : public std::runtime_error {
public:
    explicit AssertionException(const std::string& message);

    // The frames of the stack where the exception was made, one per line; the assertion machinery's own frames are
    // left out.
    const std::string& StackTrace() const;

private:
    std::vector<void*> frames_;
    mutable std::optional<std::string> stacktrace_;
};

class ExceptionExtensions {
public:
    static std::string GetStackTraceWithoutHiddenMethods(const AssertionException& exception) {
        return exception.StackTrace();
    }
};

// Checks that throw an AssertionException with the given message, or a fixed one when none is given.
class Assert {
public:
    static void IsTrue(bool condition, std::optional<std::string_view> message = std::nullopt);
    template <class T>
    static void IsNull(const T& object, std::optional<std::string_view> message = std::nullopt) {
        if (object) Fail(message, "Assertion exception.\nExpected: 'null'\nBut was: '" + TextOf(object) + "'");
    }
    template <class T>
    static void IsNotNull(const T& object, std::optional<std::string_view> message = std::nullopt) {
        if (!object) Fail(message, "Assertion exception.\nExpected: 'not null'\nBut was: 'null'");
    }
    static void AreEquals(int actual, int expected, std::optional<std::string_view> message = std::nullopt);
    [[noreturn]] static void Throw(std::optional<std::string_view> message = std::nullopt);

private:
    [[noreturn]] static void Fail(std::optional<std::string_view> message, const std::string& fallback);
    template <class T>
    static std::string TextOf(const T& object) {
        if constexpr (requires { std::string(object); })
            return std::string(object);
        else
            return "object";
    }
};

}  // namespace modules::general::assertions
