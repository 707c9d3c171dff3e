/*
 * Implements the file and key-value storages that data sources keep their models in. The file
 * methods work through std::filesystem, FileStream and one system call. Those that change files or
 * folders turn an error code into an IoError naming the path, while the two existence checks
 * answer false instead. Paths are used as given: GetRootPath only asks the attached host's storage
 * service for a root, and joining it to a relative path is left to the caller. The key-value
 * classes differ in where texts live, the settings store or a map, and in how Get treats a missing
 * key.
 */
#include "modules/platform/storage/storages.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/storage/settings_store.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/platform/apphost/app_host.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/storage/storage_service.h"

namespace modules::vessa::storage {
namespace {

namespace fs = std::filesystem;

// Builds messages such as "Could not delete 'a/b.txt': Permission denied", the last part coming
// from the error code.
[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::error_code& error) {
    throw IoError(what + " '" + path + "': " + error.message());
}

engine::storage::SettingsStore& Prefs() { return general::CustomPlayerPrefs::Store(); }

}  // namespace

const char* ScopeName(StorageScope scope) {
    switch (scope) {
        case StorageScope::Undefined: return "Undefined";
        case StorageScope::Roaming: return "Roaming";
        case StorageScope::Local: return "Local";
        case StorageScope::Cache: return "Cache";
    }
    // Reached only by a number outside the enumerators, such as a cast from 7.
    return "Unknown";
}

std::string CommonFileSystemStorage::GetRootPath(StorageScope scope) {
    // The host is looked up on each call, so one must be attached before the first root is asked
    // for.
    const auto host = AppHost::Instance();
    if (!host) throw InvalidOperationError("No application host is attached to give the storage folders.");
    return host->storageService().GetScopeLocation(scope);
}

bool CommonFileSystemStorage::FileExists(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw: a missing or unreadable path gives false,
    // and so does a folder.
    return fs::is_regular_file(path, error);
}

std::unique_ptr<io::Stream> CommonFileSystemStorage::CreateFile(const std::string& path) {
    return io::FileStream::Create(path);
}

std::unique_ptr<io::Stream> CommonFileSystemStorage::OpenFile(const std::string& path) {
    return io::FileStream::OpenRead(path);
}

void CommonFileSystemStorage::DeleteFile(const std::string& path) {
    const fs::path file(path);
    // fs::remove treats a missing folder like a missing file, as no error, so the folder is tested
    // first. A bare name such as "save.dat" has no parent path and skips the test.
    if (file.has_parent_path() && !fs::is_directory(file.parent_path())) {
        Fail("Could not find a part of the path", path, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    std::error_code error;
    fs::remove(file, error);
    if (error) Fail("Could not delete", path, error);
}

void CommonFileSystemStorage::CopyFile(const std::string& source, const std::string& destination) {
    std::error_code error;
    // With copy_options::none an existing destination is an error and keeps its content.
    fs::copy_file(source, destination, fs::copy_options::none, error);
    if (error) Fail("Could not copy '" + source + "' to", destination, error);
}

void CommonFileSystemStorage::MoveFile(const std::string& source, const std::string& destination) {
    // One step that never replaces what is there, so that a file at the destination is never lost to the move.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
        // A move between two file systems also ends here, since a rename cannot cross them and no
        // copy is tried.
        Fail("Could not move '" + source + "' to", destination, std::error_code(errno, std::generic_category()));
    }
}

bool CommonFileSystemStorage::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void CommonFileSystemStorage::CreateDirectory(const std::string& path) {
    std::error_code error;
    // A folder that already exists sets no error, so repeating the call is harmless.
    fs::create_directories(path, error);
    if (error) Fail("Could not create the folder", path, error);
}

void CommonFileSystemStorage::DeleteDirectory(const std::string& path) {
    std::error_code error;
    // A missing folder counts as deleted. After a failure partway, what was already removed stays
    // removed.
    fs::remove_all(path, error);
    if (error) Fail("Could not delete the folder", path, error);
}

bool PlayerPrefsStorage::ContainsKey(const std::string& key) { return Prefs().HasKey(key); }

bool PlayerPrefsStorage::Remove(const std::string& key) {
    if (!Prefs().HasKey(key)) return false;
    Prefs().DeleteKey(key);
    return true;
}

std::optional<std::string> PlayerPrefsStorage::TryGetValue(const std::string& key) {
    // GetString gives the empty text for a missing key, so only this test tells it from a stored
    // empty text.
    if (!Prefs().HasKey(key)) return std::nullopt;
    return Prefs().GetString(key);
}

void PlayerPrefsStorage::Save() { Prefs().Commit(); }

std::string PlayerPrefsStorage::Get(const std::string& key) { return Prefs().GetString(key); }

void PlayerPrefsStorage::Set(const std::string& key, const std::string& value) { Prefs().SetString(key, value); }

std::optional<std::string> InMemoryKeyValueStorage::TryGetValue(const std::string& key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string InMemoryKeyValueStorage::Get(const std::string& key) {
    // Looks up with find because operator[] would insert an empty text for a missing key, and
    // ContainsKey would then report it.
    const auto found = values_.find(key);
    if (found == values_.end())
        throw KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
    return found->second;
}

}  // namespace modules::vessa::storage
