#pragma once

#include <filesystem>

namespace engine::storage {

// A free name beside `path` for a damaged file that is set aside: its name followed by ".damaged-" and the UTC time it
// was found, so that a player or a developer can tell several apart; neither that name nor its "-wal" companion
// exists yet.
std::filesystem::path DamagedFileName(const std::filesystem::path& path);

}  // namespace engine::storage
