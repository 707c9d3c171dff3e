#pragma once

#include <filesystem>

#include "engine/base/log.h"
#include "engine/storage/own_file.h"

namespace desktop {

// The game's log kept in the data folder as well as on standard error, so that a player who started the game from
// the desktop can still find what it said: `brakkon.log` holds this run, and `brakkon.previous.log` the one before.
// Each line is written through at once, so a crash keeps everything up to it.
class LogFile final : public engine::LogSink {
public:
    static constexpr const char* kName = "brakkon.log";
    static constexpr const char* kPreviousName = "brakkon.previous.log";

    // Moves the last run's log aside and starts this run's; a folder that cannot take it is told on standard error
    // once, and the log goes to standard error alone.
    explicit LogFile(const std::filesystem::path& dataFolder);

    void Write(const engine::LogRecord& record) override;

private:
    engine::storage::FileDescriptor file_;
    engine::log::SinkGuard registration_{*this};
};

}  // namespace desktop
