#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace testsupport {

// Declares an error that the test provokes: while this lives, logged errors that contain `text` do not fail the
// test, and the test fails if none is logged before it ends. Every other logged error fails the running test.
class ExpectedError {
public:
    explicit ExpectedError(std::string text);
    ~ExpectedError();
    ExpectedError(const ExpectedError&) = delete;
    ExpectedError& operator=(const ExpectedError&) = delete;

private:
    std::string text_;
    int seen_ = 0;
    friend class LogCollector;
};

// Every line logged since the running test started, warnings and debug lines too.
std::vector<engine::LogRecord> LoggedLines();

// Sends the log to the collector behind ExpectedError and LoggedLines; the shared test main calls it once.
void InstallLogCollector();

}  // namespace testsupport
