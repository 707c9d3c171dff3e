#include "desktop/log_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <system_error>

namespace desktop {

LogFile::LogFile(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / kName;
    std::error_code error;
    if (std::filesystem::exists(path, error)) std::filesystem::rename(path, dataFolder / kPreviousName, error);
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) std::fprintf(stderr, "brakkon: cannot write the log file %s\n", path.c_str());
}

void LogFile::Write(const engine::LogRecord& record) {
    if (!file_) return;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    file_ << fmt::format("{:%F %T} [{}] {}: {}\n", now, engine::ToString(record.level), record.source, record.message)
          << std::flush;
}

}  // namespace desktop
