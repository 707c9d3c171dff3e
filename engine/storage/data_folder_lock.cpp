/*
 * Opens or creates a lock file in the folder and asks for an exclusive flock on it, turning
 * failure into one of two exceptions. The open descriptor is the claim itself: a move hands it
 * over and leaves -1 behind, so that one object alone closes it.
 */
#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine::storage {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const auto path = folder / "brakkon.lock";
    // A link in the lock's place is not the game's: it goes, never followed to make or lock what it names.
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor_ < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
        descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (descriptor_ < 0) {
        throw StorageError("cannot create the lock file " + path.string() + ": " + std::strerror(errno));
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for its
    // holder.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno. The close has to happen here, since no
        // destructor runs for an object whose constructor throws.
        const int error = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        if (error == EWOULDBLOCK) {
            throw DataFolderInUseError("Brakkon is already running with the data folder " + folder.string() +
                                       ". Close it first, or start this one with another --data-dir.");
        }
        throw StorageError("cannot lock the data folder " + folder.string() + ": " + std::strerror(error));
    }
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing lets go of the lock
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

}  // namespace engine::storage
