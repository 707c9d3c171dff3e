#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {
class Host;
}

namespace drive {

// Plays the game from a script, as a developer or a test would: each command runs frames, gives input, looks at the
// game or photographs it, and gets one line of JSON back. It remembers whether anything went wrong, a failed command
// or an error that the game logged without the script expecting it, so that the run can end with a failure.
class Driver {
public:
    explicit Driver(desktop::Host& host);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs one line of a script and returns its answer, {"ok":true,...} or {"ok":false,"error":...}; nothing for a
    // blank or comment line.
    std::optional<std::string> Execute(std::string_view line);

    // Whether a command failed or the game logged an error that no expect-error declared.
    bool failed() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace drive
