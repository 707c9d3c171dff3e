#include "desktop/log_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <system_error>

namespace desktop {
namespace {

std::string Line(engine::LogLevel level, std::string_view source, std::string_view message) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format("{:%F %T} [{}] {}: {}\n", now, engine::ToString(level), source, message);
}

}  // namespace

void LogFile::Open(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / kName;
    std::lock_guard guard(lock_);
    opened_ = true;
    std::error_code error;
    // Whatever stands at the log's name goes aside as the last run's, a link too, which is moved and never followed.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        std::filesystem::rename(path, dataFolder / kPreviousName, error);
    }
    file_ = engine::storage::CreateOwnFile(path);
    if (!file_) std::fprintf(stderr, "brakkon: cannot write the log file %s\n", path.c_str());
    if (linesPastTheBound_ > 0) {
        held_ += Line(engine::LogLevel::Warning, "log",
                      fmt::format("{} more lines came before the log file opened; they are on standard error only",
                                  linesPastTheBound_));
    }
    WriteThrough(held_);
    held_ = std::string();
}

void LogFile::Write(const engine::LogRecord& record) {
    const std::string line = Line(record.level, record.source, record.message);
    std::lock_guard guard(lock_);
    if (opened_) {
        WriteThrough(line);
    } else if (linesPastTheBound_ == 0 && held_.size() + line.size() <= kHeldBytes) {
        held_ += line;
    } else {
        ++linesPastTheBound_;  // once one line is past the bound, so are all after it, so that the file keeps order
    }
}

void LogFile::WriteThrough(const std::string& text) const {
    if (!file_ || text.empty()) return;
    // A line that cannot be written is lost: the log has nowhere else to say so.
    [[maybe_unused]] const auto written = ::write(file_.get(), text.data(), text.size());
}

}  // namespace desktop
