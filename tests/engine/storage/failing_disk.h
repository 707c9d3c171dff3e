#pragma once

#include <string>

#include "engine/storage/settings_store.h"

namespace storagetest {

// A file system for the settings store whose writes can be made to fail as a full disk does, so that a test can
// fill the disk at the moment it chooses; it counts the syncs that reach the disk, and can hold them back. Give
// name() as the store's file system. It also stands in for the disk under the game's own syncs, which it can refuse.
class FailingDisk {
public:
    FailingDisk();   // registers it once per process, and makes the disk sound, fast and its count nought
    ~FailingDisk();  // gives the game's own syncs back to the system
    const std::string& name() const;
    // Options for a settings store that writes through this disk.
    engine::storage::SettingsOptions Options() const;
    // A full disk refuses every write, and the growth of the shared memory beside a file too.
    void SetFull(bool full);
    // While held, each sync waits until the disk is let go.
    void HoldSyncs(bool held);
    // Which of the syncs that the game asks for itself, past SQLite (of the files it writes and copies, and of the
    // folder's names), the disk refuses from now on.
    enum class Refused { None, Files, Folders, Both };
    void RefuseOwnSyncs(Refused refused);
    int syncs() const;
};

}  // namespace storagetest
