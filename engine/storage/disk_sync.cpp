/*
 * Opens a path just long enough to flush it, through an atomic function pointer that takes fsync's
 * place while it is not null.
 */
#include "engine/storage/disk_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace engine::storage {
namespace {

std::atomic<DiskFlush> replacedFlush{nullptr};

bool Sync(const std::filesystem::path& path, int flags) {
    // O_NOFOLLOW makes a link fail to open, which counts as not synced.
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    const bool synced = FlushToDisk(descriptor);
    ::close(descriptor);
    return synced;
}

}  // namespace

bool SyncFile(const std::filesystem::path& file) { return Sync(file, O_RDONLY); }

bool SyncFolder(const std::filesystem::path& folder) { return Sync(folder, O_RDONLY | O_DIRECTORY); }

bool FlushToDisk(int descriptor) {
    // Loaded once, so that a replacement from another thread cannot come between the test and the
    // call.
    const DiskFlush flush = replacedFlush.load();
    return (flush ? flush : ::fsync)(descriptor) == 0;
}

DiskFlush ReplaceDiskFlush(DiskFlush flush) { return replacedFlush.exchange(flush); }

}  // namespace engine::storage
