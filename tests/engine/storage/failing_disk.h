#pragma once

#include <string>

namespace storagetest {

// A file system for the settings store whose writes can be made to fail as a full disk does, so that a test can
// fill the disk at the moment it chooses. Give name() as the store's file system.
class FailingDisk {
public:
    FailingDisk();  // registers it once per process
    const std::string& name() const;
    void SetFull(bool full);
};

}  // namespace storagetest
