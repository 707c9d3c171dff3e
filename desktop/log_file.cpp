#include "desktop/log_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

namespace desktop {

LogFile::LogFile(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / kName;
    std::error_code error;
    // Whatever stands at the log's name goes aside as the last run's, a link too, which is moved and never followed.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        std::filesystem::rename(path, dataFolder / kPreviousName, error);
    }
    file_ = engine::storage::CreateOwnFile(path);
    if (!file_) std::fprintf(stderr, "brakkon: cannot write the log file %s\n", path.c_str());
}

void LogFile::Write(const engine::LogRecord& record) {
    if (!file_) return;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string line =
        fmt::format("{:%F %T} [{}] {}: {}\n", now, engine::ToString(record.level), record.source, record.message);
    // A line that cannot be written is lost: the log has nowhere else to say so.
    [[maybe_unused]] const auto written = ::write(file_.get(), line.data(), line.size());
}

}  // namespace desktop
