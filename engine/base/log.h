#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// One line of the game's log: how serious it is, which part of the game wrote it, and what it says.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string source;
    std::string message;
};

// Where log lines go. Any thread may write; sinks are called under the log's lock, one line at a time, so a sink
// must not write to the log itself.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

namespace log {

// Debug lines are written only while the game's debug switch is on; the other levels always are.
void SetDebugEnabled(bool enabled);
bool DebugEnabled();

void Write(LogLevel level, std::string_view source, std::string_view message);
inline void Debug(std::string_view source, std::string_view message) { Write(LogLevel::Debug, source, message); }
inline void Info(std::string_view source, std::string_view message) { Write(LogLevel::Info, source, message); }
inline void Warning(std::string_view source, std::string_view message) { Write(LogLevel::Warning, source, message); }
inline void Error(std::string_view source, std::string_view message) { Write(LogLevel::Error, source, message); }

// Adds a sink for as long as the returned guard lives. The standard-error sink is there from the start and can be
// silenced for programs that speak on standard output (the driver) or collect the log themselves (tests).
class SinkGuard {
public:
    explicit SinkGuard(LogSink& sink);
    ~SinkGuard();
    SinkGuard(const SinkGuard&) = delete;
    SinkGuard& operator=(const SinkGuard&) = delete;

private:
    LogSink* sink_;
};
void SetStandardErrorEnabled(bool enabled);

}  // namespace log

const char* ToString(LogLevel level);

}  // namespace engine
