/*
 * Puts a layer between SQLite and the system's default file system. The constructor registers a
 * copy of the default one whose open call wraps each file; the wrapper passes calls on, but can
 * refuse writes, hold syncs back and count them. Syncs made outside SQLite take another way,
 * through the flush function that RefuseOwnSyncs installs. The switches are globals shared by the
 * whole process, so constructing a FailingDisk resets them for everyone.
 */
#include "tests/engine/storage/failing_disk.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "engine/storage/disk_sync.h"

namespace storagetest {
namespace {

// Atomic because the store may write on a thread of its own while the test flips the switch.
std::atomic<bool> full{false};
std::atomic<int> syncCount{0};
std::mutex syncMutex;
std::condition_variable syncReleased;
// Guarded by syncMutex, unlike the atomics, because Sync sleeps on it.
bool syncsHeld = false;
sqlite3_vfs* real = nullptr;
std::atomic<FailingDisk::Refused> refusedOwnSyncs{FailingDisk::Refused::None};

// Fails as fsync does, with -1 and errno set. A descriptor that fstat can't read counts as a file.
// With Refused::Folders, a file is compared with Files, doesn't match, and is synced for real.
int OwnSync(int descriptor) {
    struct stat status {};
    const bool folder = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
    const auto refused = refusedOwnSyncs.load();
    if (refused == FailingDisk::Refused::Both ||
        refused == (folder ? FailingDisk::Refused::Folders : FailingDisk::Refused::Files)) {
        errno = EIO;
        return -1;
    }
    return ::fsync(descriptor);
}

// Each open file wraps the real one, which sits in the memory right after it.
struct File {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, which Of casts to
    // File.
    sqlite3_file base;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Inner(sqlite3_file* file) { return Of(file)->inner(); }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Inner(f)->pMethods->xRead(Inner(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (full) return SQLITE_FULL;
    return Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) {
    {
        std::unique_lock lock(syncMutex);
        // The lock is given up before the real sync, so a slow disk never blocks HoldSyncs. A held
        // sync isn't counted until it is let go, and one that then fails still counts.
        syncReleased.wait(lock, [] { return !syncsHeld; });
    }
    ++syncCount;
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // Only growth is refused. Without extend the call goes through, so shared memory that is
    // already there can still be mapped on a full disk.
    if (full && extend) return SQLITE_IOERR_SHMSIZE;
    return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }

// Version 2 includes the shared memory calls that write-ahead logging needs. The two null entries
// belong to version 3, so SQLite doesn't call them.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = real->xOpen(real, name, Of(file)->inner(), flags, outFlags);
    // SQLite closes any file whose pMethods is set, even after a failed open, so null must be
    // carried over when the real open left nothing to close.
    file->pMethods = Of(file)->inner()->pMethods ? &kMethods : nullptr;
    return result;
}

sqlite3_vfs vfs;

}  // namespace

FailingDisk::FailingDisk() {
    static const bool registered = [] {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.iVersion = 1;  // only the calls of the first version are forwarded, through the copied pointers
        // SQLite allocates this much for each file, so it must cover both parts: with 8 bytes for
        // File and 120 for the real one, 128.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.zName = "brakkon-failing-disk";
        vfs.pNext = nullptr;
        vfs.xOpen = Open;
        // The 0 keeps it from becoming the default: only connections that ask for it by name use
        // it.
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    if (!registered) throw std::runtime_error("cannot register the failing disk");
    SetFull(false);
    HoldSyncs(false);
    RefuseOwnSyncs(Refused::None);
    syncCount = 0;
}

FailingDisk::~FailingDisk() { engine::storage::ReplaceDiskFlush(nullptr); }

const std::string& FailingDisk::name() const {
    // Must match vfs.zName, by which SQLite looks the file system up.
    static const std::string kName = "brakkon-failing-disk";
    return kName;
}

engine::storage::SettingsOptions FailingDisk::Options() const {
    engine::storage::SettingsOptions options;
    options.fileSystem = name();
    return options;
}

void FailingDisk::SetFull(bool value) { full = value; }

void FailingDisk::HoldSyncs(bool held) {
    {
        // Changing the flag under the mutex means a sync can't miss the wake-up between its check
        // and its sleep.
        std::lock_guard lock(syncMutex);
        syncsHeld = held;
    }
    syncReleased.notify_all();
}

void FailingDisk::RefuseOwnSyncs(Refused refused) {
    refusedOwnSyncs = refused;
    engine::storage::ReplaceDiskFlush(OwnSync);
}

int FailingDisk::syncs() const { return syncCount; }

}  // namespace storagetest
