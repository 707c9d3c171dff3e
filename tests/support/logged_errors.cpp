/*
 * Collects each log record in one process-wide sink and judges errors as they arrive. An
 * ExpectedError registers its own address on construction and leaves on destruction, so Write can
 * credit a matching error to it, while an error that nothing matches fails the test at once. A
 * mutex guards both lists, and the stored records are emptied as each test starts.
 */
#include "tests/support/logged_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace testsupport {

class LogCollector final : public engine::LogSink {
public:
    static LogCollector& Instance() {
        static LogCollector collector;
        return collector;
    }

    void Write(const engine::LogRecord& record) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(record);
        if (record.level != engine::LogLevel::Error) return;
        // The first match in order of construction takes the error alone. With "disk" and then
        // "disk full" declared, the error "disk full" counts for "disk" only, and the second
        // expectation stays at 0.
        for (auto* expected : expected_) {
            if (record.message.find(expected->text_) != std::string::npos ||
                record.source.find(expected->text_) != std::string::npos) {
                ++expected->seen_;
                return;
            }
        }
        ADD_FAILURE() << "error logged that the test did not declare: " << record.source << ": " << record.message;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

    void Add(ExpectedError* expected) {
        std::lock_guard lock(mutex_);
        expected_.push_back(expected);
    }
    void Remove(ExpectedError* expected) {
        std::lock_guard lock(mutex_);
        std::erase(expected_, expected);
    }
    std::vector<engine::LogRecord> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    // Write still holds the lock when it reports a failure; being recursive, the mutex lets the
    // same thread log again from there without deadlock.
    std::recursive_mutex mutex_;
    std::vector<engine::LogRecord> lines_;
    std::vector<ExpectedError*> expected_;
};

ExpectedError::ExpectedError(std::string text) : text_(std::move(text)) { LogCollector::Instance().Add(this); }

ExpectedError::~ExpectedError() {
    LogCollector::Instance().Remove(this);
    EXPECT_GT(seen_, 0) << "the test expected an error containing \"" << text_ << "\", and none was logged";
}

std::vector<engine::LogRecord> LoggedLines() { return LogCollector::Instance().Lines(); }

void InstallLogCollector() {
    auto& collector = LogCollector::Instance();
    // Static, so the guard lasts until the program exits; the collector was constructed before it
    // and therefore outlives it.
    static engine::log::SinkGuard guard(collector);
    engine::log::SetStandardErrorEnabled(false);
    engine::log::SetDebugEnabled(true);
    struct ClearOnTestStart final : testing::EmptyTestEventListener {
        void OnTestStart(const testing::TestInfo&) override { LogCollector::Instance().Clear(); }
    };
    testing::UnitTest::GetInstance()->listeners().Append(new ClearOnTestStart);  // the listener list owns it
}

}  // namespace testsupport
