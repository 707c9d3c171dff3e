/*
 * Keeps one saved file as three siblings: the current version, the backup and a temporary. A write
 * completes the temporary, gives the current version the backup's name as well, renames the
 * temporary over the current one and syncs the folder. A read tries the current version and falls
 * back to the backup, moving aside first what was refused in the current one's place.
 */
#include "engine/storage/file_store.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/damaged_file_name.h"
#include "engine/storage/disk_sync.h"
#include "engine/storage/own_file.h"

namespace engine::storage {

namespace {

// Puts the word between stem and extension: Name.dat with "bak" gives Name_bak.dat, and a bare
// Name gives Name_bak.
std::filesystem::path Sibling(const std::filesystem::path& path, std::string_view word) {
    auto name = path.stem().string() + "_" + std::string(word) + path.extension().string();
    return path.parent_path() / name;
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

std::optional<std::string> FileStore::Read() {
    auto read = ReadOwnFile(path_);
    // Present but empty contents count as a version too: an empty file is returned as it is and
    // does not lead to the backup.
    if (read.contents) return std::move(read.contents);
    if (!read.refusal.empty()) {
        // A link, a folder or a giant in the file's place is no version of it: it goes aside, out of the way of the
        // next write, and the backup is read.
        log::Warning(kLogSource, path_.filename().string() + " cannot be read (" + read.refusal + ")");
        SetAsideDamaged();
    }
    return ReadBackup();
}

std::optional<std::string> FileStore::ReadBackup() const {
    auto read = ReadOwnFile(backup_);
    if (!read.refusal.empty()) {
        log::Warning(kLogSource, backup_.filename().string() + " cannot be read (" + read.refusal + ")");
    }
    return std::move(read.contents);
}

bool FileStore::exists() const {
    std::error_code error;
    return std::filesystem::exists(path_, error) || std::filesystem::exists(backup_, error);
}

bool FileStore::Write(std::string_view contents) {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    std::string reason;
    // The contents are flushed before the rename below, so that after a power cut the real name
    // cannot stand for half-written data.
    if (!WriteNewFile(temporary_, contents, reason)) {
        ::unlink(temporary_.c_str());
        log::Warning(kLogSource, "could not write " + path_.filename().string() + ": " + reason);
        return false;
    }
    // The backup takes the current version as a second name first, so that the file itself is never missing.
    if (IsPlainFile(path_)) {
        ::unlink(backup_.c_str());
        // link never replaces an existing name, which is why the old backup goes first. Where the
        // file system refuses a hard link, a copy takes its place.
        if (::link(path_.c_str(), backup_.c_str()) != 0) CopyOwnFile(path_, backup_, reason);
    }
    std::filesystem::rename(temporary_, path_, error);
    if (error) {
        log::Warning(kLogSource, "could not replace " + path_.filename().string() + ": " + error.message());
        ::unlink(temporary_.c_str());
        return false;
    }
    // The rename is a change to the folder, not to the file, so the folder needs its own sync. A
    // false from here leaves the new version in place.
    if (!SyncFolder(path_.parent_path())) {
        log::Warning(kLogSource, "the disk did not say that the new " + path_.filename().string() + " is kept");
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> FileStore::SetAsideDamaged() {
    std::error_code error;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // something to move.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return std::nullopt;
    const auto target = DamagedFileName(path_);
    std::filesystem::rename(path_, target, error);
    if (error) {
        log::Warning(kLogSource,
                     "could not set the damaged " + path_.filename().string() + " aside: " + error.message());
        return std::nullopt;
    }
    // Only logged: the move has already happened, so the caller still gets the new path.
    if (!SyncFolder(path_.parent_path())) {
        log::Warning(kLogSource, "the disk did not say that " + path_.filename().string() + " is set aside");
    }
    log::Warning(kLogSource,
                 path_.filename().string() + " was damaged and has been kept as " + target.filename().string());
    return target;
}

void FileStore::Remove() {
    for (const auto& file : {temporary_, path_, backup_}) ::unlink(file.c_str());
}

}  // namespace engine::storage
