#include "engine/storage/disk_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine::storage {
namespace {

void Sync(const std::filesystem::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

void SyncFile(const std::filesystem::path& file) { Sync(file, O_RDWR); }

void SyncFolder(const std::filesystem::path& folder) { Sync(folder, O_RDONLY | O_DIRECTORY); }

}  // namespace engine::storage
