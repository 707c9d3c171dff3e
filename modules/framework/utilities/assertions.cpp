/*
 * Throws an exception that remembers where a check failed. The checks build their fallback text
 * only on failure and pass through Fail, which picks the message and throws. The exception stores
 * raw frame addresses when it is made and turns them into text on the first request.
 */
#include "modules/framework/utilities/assertions.h"

#include <cstdlib>
#include <memory>

#include <execinfo.h>

namespace modules::general::assertions {

namespace {

// The constructor and Assert's own frames above the caller.
constexpr int kOwnFrames = 2;

}  // namespace

AssertionException::AssertionException(const std::string& message) : std::runtime_error(message) {
    void* frames[64];
    // At most 64 frames are captured, the innermost ones. With a count of 10, the loop keeps 8;
    // with 2 or fewer, it keeps none.
    const int count = backtrace(frames, 64);
    for (int i = kOwnFrames; i < count; ++i) frames_.push_back(frames[i]);
}

const std::string& AssertionException::StackTrace() const {
    if (!stacktrace_) {
        std::string text;
        // backtrace_symbols returns a single malloc block holding both the pointers and the
        // strings, so only the outer pointer is freed. A null result gives an empty text.
        const std::unique_ptr<char*, decltype(&std::free)> symbols(
            backtrace_symbols(frames_.data(), static_cast<int>(frames_.size())), &std::free);
        for (std::size_t i = 0; symbols && i < frames_.size(); ++i) {
            text += symbols.get()[i];
            text += '\n';
        }
        stacktrace_ = std::move(text);
    }
    return *stacktrace_;
}

// An empty message still counts as given; only nullopt selects the fallback.
void Assert::Fail(std::optional<std::string_view> message, const std::string& fallback) {
    throw AssertionException(message ? std::string(*message) : fallback);
}

void Assert::IsTrue(bool condition, std::optional<std::string_view> message) {
    if (!condition) Fail(message, "Assertion exception.\nExpected: 'true'\nBut was: 'false'");
}

void Assert::AreEquals(int actual, int expected, std::optional<std::string_view> message) {
    if (actual != expected) {
        Fail(message, "Assertion exception.\nExpected: '" + std::to_string(expected) + "'\nBut was: '" +
                          std::to_string(actual) + "'");
    }
}

void Assert::Throw(std::optional<std::string_view> message) {
    Fail(message, "Assertion exception was thrown explicitly.");
}

}  // namespace modules::general::assertions
