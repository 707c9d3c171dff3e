#include "engine/storage/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/damaged_file_name.h"
#include "engine/storage/disk_sync.h"

namespace engine::storage {

namespace {

constexpr std::string_view kLogSource = "storage";

std::filesystem::path Sibling(const std::filesystem::path& path, std::string_view word) {
    auto name = path.stem().string() + "_" + std::string(word) + path.extension().string();
    return path.parent_path() / name;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes all of `contents` and flushes it to the disk; on failure says why in `reason`.
bool WriteDurably(const std::filesystem::path& path, std::string_view contents, std::string& reason) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const char* data = contents.data();
    std::size_t left = contents.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR) continue;
        ok = written > 0;
        if (ok) {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    ok = ok && ::fsync(descriptor) == 0;
    if (!ok) reason = std::strerror(errno);
    ok = ::close(descriptor) == 0 && ok;
    return ok;
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder, std::string_view fileName) {
    const std::filesystem::path name(fileName);
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." || fileName == "..") {
        throw std::invalid_argument("a saved file needs a plain file name, not \"" + std::string(fileName) + "\"");
    }
    path_ = std::move(folder) / name;
    backup_ = Sibling(path_, "bak");
    temporary_ = Sibling(path_, "tmp");
}

std::optional<std::string> FileStore::Read() const {
    if (auto contents = ReadFile(path_)) return contents;
    return ReadFile(backup_);
}

std::optional<std::string> FileStore::ReadBackup() const { return ReadFile(backup_); }

bool FileStore::exists() const {
    std::error_code error;
    return std::filesystem::exists(path_, error) || std::filesystem::exists(backup_, error);
}

bool FileStore::Write(std::string_view contents) {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    std::string reason;
    if (!WriteDurably(temporary_, contents, reason)) {
        std::filesystem::remove(temporary_, error);
        log::Warning(kLogSource, "could not write " + path_.filename().string() + ": " + reason);
        return false;
    }
    // The backup takes the current version as a second name first, so that the file itself is never missing.
    if (std::filesystem::exists(path_, error)) {
        std::filesystem::remove(backup_, error);
        if (::link(path_.c_str(), backup_.c_str()) != 0) std::filesystem::copy_file(path_, backup_, error);
    }
    std::filesystem::rename(temporary_, path_, error);
    if (error) {
        log::Warning(kLogSource, "could not replace " + path_.filename().string() + ": " + error.message());
        std::filesystem::remove(temporary_, error);
        return false;
    }
    SyncFolder(path_.parent_path());
    return true;
}

std::optional<std::filesystem::path> FileStore::SetAsideDamaged() {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return std::nullopt;
    const auto target = DamagedFileName(path_);
    std::filesystem::rename(path_, target, error);
    if (error) {
        log::Warning(kLogSource,
                     "could not set the damaged " + path_.filename().string() + " aside: " + error.message());
        return std::nullopt;
    }
    SyncFolder(path_.parent_path());
    log::Warning(kLogSource,
                 path_.filename().string() + " was damaged and has been kept as " + target.filename().string());
    return target;
}

void FileStore::Remove() {
    std::error_code error;
    for (const auto& file : {temporary_, path_, backup_}) std::filesystem::remove(file, error);
}

}  // namespace engine::storage
