#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/base/log.h"
#include "engine/storage/own_file.h"

namespace desktop {

// The game's log kept in the data folder as well as on standard error, so that a player who started the game from
// the desktop can still find what it said: `brakkon.log` holds this run, and `brakkon.previous.log` the one before.
// Each line is written through at once, so a crash keeps everything up to it.
//
// The file can only be begun once the data folder is known to be this copy's, and by then the start has already
// said things worth keeping (what it found wrong with the save, and what it set aside). So the log is made first and
// holds what is logged until it opens, and the file begins with those lines, in their order and with their times.
class LogFile final : public engine::LogSink {
public:
    static constexpr const char* kName = "brakkon.log";
    static constexpr const char* kPreviousName = "brakkon.previous.log";
    // At most this much of the text logged before the file opens is held for it. A start that logs more than that
    // keeps its first lines, and the file then says how many more went to standard error alone.
    static constexpr std::size_t kHeldBytes = 64 * 1024;

    // Holds the lines logged from now on, until `Open`.
    LogFile() = default;

    // Moves the last run's log aside, starts this run's with the lines held so far, and writes through from then on.
    // A folder that cannot take it is told on standard error once, and the log goes to standard error alone.
    void Open(const std::filesystem::path& dataFolder);

    void Write(const engine::LogRecord& record) override;

private:
    void WriteThrough(const std::string& text) const;

    // Lines come from any thread, while the main thread opens the file.
    std::mutex lock_;
    bool opened_ = false;
    engine::storage::FileDescriptor file_;
    std::string held_;
    std::size_t linesPastTheBound_ = 0;
    engine::log::SinkGuard registration_{*this};
};

}  // namespace desktop
