/*
 * Sends each log line to standard error and to the registered sinks, all through one process-wide
 * state. Write turns unwanted debug lines away before it takes the lock, then holds the lock over
 * the whole output, so that lines from different threads reach the sinks one after another.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::vector<LogSink*> sinks;
    // Both switches are atomic because they are set, and debug is also read, without the mutex.
    std::atomic<bool> debug{false};
    std::atomic<bool> standardError{true};
};

LogState& State() {
    static LogState* state = new LogState;  // never destroyed: threads and static destructors may still log
    return *state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

namespace log {

void SetDebugEnabled(bool enabled) { State().debug = enabled; }
bool DebugEnabled() { return State().debug; }
void SetStandardErrorEnabled(bool enabled) { State().standardError = enabled; }

void Write(LogLevel level, std::string_view source, std::string_view message) {
    auto& state = State();
    if (level == LogLevel::Debug && !state.debug) return;
    // The copies are made before locking, and they give fprintf the terminating zero that a
    // string_view need not have.
    const LogRecord record{level, std::string(source), std::string(message)};
    std::lock_guard lock(state.mutex);
    if (state.standardError) {
        std::fprintf(stderr, "[%s] %s: %s\n", ToString(level), record.source.c_str(), record.message.c_str());
    }
    for (auto* sink : state.sinks) sink->Write(record);
}

SinkGuard::SinkGuard(LogSink& sink) : sink_(&sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink_);
}

SinkGuard::~SinkGuard() {
    auto& state = State();
    // Waits for a Write under way on another thread, so that no such call is still using the sink
    // once the guard is gone.
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink_);
}

}  // namespace log
}  // namespace engine
