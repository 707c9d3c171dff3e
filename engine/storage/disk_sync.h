#pragma once

#include <filesystem>

namespace engine::storage {

// Waits until what the system holds of a file (its contents) or of a folder (its names) is on the disk, so that a
// power cut cannot take back a write or a rename that the game counts as done. Returns false when the disk could not
// say so, or the path could not be opened: the caller must then not count the write as kept.
[[nodiscard]] bool SyncFile(const std::filesystem::path& file);
[[nodiscard]] bool SyncFolder(const std::filesystem::path& folder);

// Flushes an open file to the disk. Every sync of the game's own files goes through it, so that a test can make the
// disk refuse one: false when it does.
[[nodiscard]] bool FlushToDisk(int descriptor);

// Puts `flush` (it answers as fsync does) in the place of the system's fsync for every flush from now on, and gives
// back what was there; null gives the system's back. For tests of a disk that cannot sync.
using DiskFlush = int (*)(int descriptor);
DiskFlush ReplaceDiskFlush(DiskFlush flush);

}  // namespace engine::storage
