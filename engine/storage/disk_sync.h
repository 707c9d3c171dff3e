#pragma once

#include <filesystem>

namespace engine::storage {

// Waits until what the system holds of a file (its contents) or of a folder (its names) is on the disk, so that a
// power cut cannot take back a write or a rename that the game counts as done. A path that cannot be opened is left.
void SyncFile(const std::filesystem::path& file);
void SyncFolder(const std::filesystem::path& folder);

}  // namespace engine::storage
