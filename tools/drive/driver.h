#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace desktop {
class Host;
}

namespace drive {

// Watches the log for errors and warnings from the moment the game starts: each is reported by the `log` command, and
// an error fails the run unless an expect-error command declared it first.
class ErrorWatch final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& record) override;
    // The next error that contains `text` is expected.
    void Expect(std::string text);
    // The errors logged since the last call.
    std::vector<std::string> TakeErrors();
    // The warnings logged since the last call.
    std::vector<std::string> TakeWarnings();
    // Whether an error was logged that nothing expected.
    bool undeclared() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    std::vector<std::string> expected_;
    bool undeclared_ = false;
};

// The answer to a command that failed: {"ok":false,"error":MESSAGE}.
std::string ErrorAnswer(std::string_view message);

// Plays the game from a script, as a developer or a test would: each command runs frames, gives input, looks at the
// game or photographs it, and gets one line of JSON back. It remembers whether anything went wrong, a failed command
// or an error that the game logged without the script expecting it, so that the run can end with a failure.
class Driver {
public:
    // Plays frames of 1/frameRate s: 60 or 30 a second.
    Driver(desktop::Host& host, ErrorWatch& errors, int frameRate = 60);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs one line of a script and returns its answer, {"ok":true,...} or {"ok":false,"error":...}; nothing for a
    // blank or comment line.
    std::optional<std::string> Execute(std::string_view line);

    // Whether a command failed or the game logged an error that no expect-error declared.
    bool failed() const;
    // Whether the run ends here: the game was not as an expect said it would be.
    bool stopped() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace drive
