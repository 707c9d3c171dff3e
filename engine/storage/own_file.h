#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

// The game's own files in its data folder are opened without following links, so that a link left in the place of
// one leads neither a read nor a write outside the folder, and a file read whole is refused past a size that no real
// one comes near, so that a damaged or planted giant cannot hold the start or fill the memory.
constexpr std::uintmax_t kLargestOwnFile = std::uintmax_t{1} << 20;

// The source that the storage's warnings name in the log.
inline constexpr std::string_view kLogSource = "storage";

// Whether a plain file stands at `path` itself: a link, even to one, is not.
bool IsPlainFile(const std::filesystem::path& path);

// What reading one of the game's files found: its contents, or none when it is missing or was refused, and then why
// it was refused ("it is a link", "it is a folder", "it is larger than 1 MiB", or what the system said).
struct OwnFileRead {
    std::optional<std::string> contents;
    std::string refusal;  // empty when the file was read or is missing
};
OwnFileRead ReadOwnFile(const std::filesystem::path& path, std::uintmax_t largest = kLargestOwnFile);

// Makes `path` anew (what stood at its name goes first, a link too, never its target), writes all of `contents` and
// flushes it to the disk. On failure says why in `reason` and returns false; the file may then be incomplete.
bool WriteNewFile(const std::filesystem::path& path, std::string_view contents, std::string& reason);

// Copies the plain file `from` (never what a link there points at) to the free name `to`, flushed to the disk. On
// failure says why in `reason`, removes what it began of `to` and returns false.
bool CopyOwnFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason);

// An open file of the system's, closed when this goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }
    // Closes it now; false when the system reports that what was written is lost.
    bool Close();

private:
    int descriptor_ = -1;
};

// Makes one of the game's files anew for writing: what stood at its name goes first, a link too (never what it
// points at). Empty, with errno set, when it cannot be made.
FileDescriptor CreateOwnFile(const std::filesystem::path& path);

// Opens one of the game's files for appending, made when missing and never through a link. Empty, with errno set
// (ELOOP for a link), when it cannot be opened.
FileDescriptor OpenOwnFileForAppending(const std::filesystem::path& path);

}  // namespace engine::storage
