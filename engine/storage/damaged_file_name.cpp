/*
 * Builds a name from the current UTC second and tries it until neither it nor its "-wal" companion
 * is found. Nothing is created, so the name is free only as of that check.
 */
#include "engine/storage/damaged_file_name.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine::storage {

std::filesystem::path DamagedFileName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int attempt = 0;; ++attempt) {
        std::string name = path.filename().string() + ".damaged-" + stamp;
        // The number appears only on a clash: x.dat.damaged-STAMP first, then
        // x.dat.damaged-STAMP-1.
        if (attempt > 0) name.append("-").append(std::to_string(attempt));
        const auto candidate = path.parent_path() / name;
        auto companion = candidate;
        companion += "-wal";
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !std::filesystem::exists(companion, error)) return candidate;
    }
}

}  // namespace engine::storage
