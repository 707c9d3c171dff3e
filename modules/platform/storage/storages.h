#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "modules/platform/io/stream.h"

// Where the data sources keep their models: files under the storage service's folders, or texts under keys.
namespace modules::vessa::storage {

// Which root folder a relative file path is under; Undefined takes the path as it stands.
enum class StorageScope : std::int32_t { Undefined = 0, Roaming = 1, Local = 2, Cache = 3 };
const char* ScopeName(StorageScope scope);

class IFileSystemStorage {
public:
    virtual ~IFileSystemStorage() = default;
    virtual std::string GetRootPath(StorageScope scope) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Creates the file, or empties it when it exists. IoError when it cannot.
    virtual std::unique_ptr<io::Stream> CreateFile(const std::string& path) = 0;
    virtual std::unique_ptr<io::Stream> OpenFile(const std::string& path) = 0;
    // A missing file is no error.
    virtual void DeleteFile(const std::string& path) = 0;
    // Both fail when the destination exists.
    virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
};

class IHierarchicalFileSystemStorage : public IFileSystemStorage {
public:
    virtual bool DirectoryExists(const std::string& path) = 0;
    // With the missing folders above it.
    virtual void CreateDirectory(const std::string& path) = 0;
    // With everything in it.
    virtual void DeleteDirectory(const std::string& path) = 0;
};

class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;
    virtual bool ContainsKey(const std::string& key) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual std::optional<std::string> TryGetValue(const std::string& key) = 0;
    // Makes the values durable.
    virtual void Save() = 0;
    virtual std::string Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

// The machine's file system, with the roots of the attached host's storage service. A file being written is the
// writer's alone; one being read may be read by others too.
class CommonFileSystemStorage final : public IHierarchicalFileSystemStorage {
public:
    // InvalidOperationError without an attached host or when its container has no storage service.
    std::string GetRootPath(StorageScope scope) override;
    bool FileExists(const std::string& path) override;
    std::unique_ptr<io::Stream> CreateFile(const std::string& path) override;
    std::unique_ptr<io::Stream> OpenFile(const std::string& path) override;
    // IoError when the folder of the file is missing.
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& destination) override;
    void MoveFile(const std::string& source, const std::string& destination) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
};

// Texts in the game's settings store. A missing key reads as the empty text; Save writes the store to the disk.
class PlayerPrefsStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    std::optional<std::string> TryGetValue(const std::string& key) override;
    void Save() override;
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
};

// Texts in memory, for tests and for models that need not outlive the process. A missing key fails with
// KeyNotFoundError where TryGetValue gives none.
class InMemoryKeyValueStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override { return values_.contains(key); }
    bool Remove(const std::string& key) override { return values_.erase(key) != 0; }
    std::optional<std::string> TryGetValue(const std::string& key) override;
    void Save() override {}
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override { values_[key] = value; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace modules::vessa::storage
