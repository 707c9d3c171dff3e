#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

// One of the game's saved files beside the settings store: the device id, the developer menu's values, the host's
// .dat files and the store's purchase ledger. It is written whole: first to a temporary file beside it (Name_tmp.dat
// for Name.dat), which is flushed to the disk and then renamed over the file, while the version before stays as the
// backup (Name_bak.dat). So a crash or a full disk at any moment leaves a complete version to read. Clearing the
// settings store does not touch it.
class FileStore {
public:
    // `fileName` is a plain name inside `folder`; anything that would lead out of the folder is refused with
    // std::invalid_argument.
    FileStore(std::filesystem::path folder, std::string_view fileName);

    // The file, or its backup when the file is missing; none when neither exists. What stands in the file's place
    // and is no plain file of at most 1 MiB (a link, a folder, a giant) is named in the log and set aside as a
    // damaged file is, and the backup is read.
    std::optional<std::string> Read();
    // The version before the last write, for a caller that finds the file itself unusable.
    std::optional<std::string> ReadBackup() const;
    bool exists() const;

    // Replaces the contents. Returns false, logging why, when the disk refuses or cannot say that the new version is
    // kept; the file and its backup are then as they were, unless only that last word failed.
    bool Write(std::string_view contents);
    // For a caller that cannot make sense of the file: moves it aside under a new name (Name.dat.damaged-TIME), never
    // to be written again, so that Read() gives the backup from now on. Returns the new path, or none when there was
    // no file to move.
    std::optional<std::filesystem::path> SetAsideDamaged();
    // Deletes the file with its temporary and backup copies.
    void Remove();

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& backupPath() const { return backup_; }
    const std::filesystem::path& temporaryPath() const { return temporary_; }

private:
    std::filesystem::path path_;
    std::filesystem::path backup_;
    std::filesystem::path temporary_;
};

}  // namespace engine::storage
