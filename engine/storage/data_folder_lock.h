#pragma once

#include <filesystem>
#include <stdexcept>

namespace engine::storage {

// Something went wrong with saved progress that the game cannot carry on from by itself: the folder cannot be read
// or written at all.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another running copy of the game already uses the data folder. Two copies writing the same progress would each
// overwrite the other's, so the second one is refused; what() says so in words a player understands.
class DataFolderInUseError : public StorageError {
public:
    using StorageError::StorageError;
};

// The claim of one running game on its data folder: an exclusive lock on a file in it, held for as long as this
// lives and let go by the system when the process dies, however it dies.
class DataFolderLock {
public:
    // Throws DataFolderInUseError when another process holds the folder, StorageError when the lock file cannot be
    // made.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace engine::storage
