/*
 * Reads, writes and copies single files, opening them with O_NOFOLLOW so that the system refuses a
 * link as the last part of a path. Type and size are checked on the open descriptor, so the file
 * checked is the file read. A written file counts as good only once writing, flushing and closing
 * have all succeeded. FileDescriptor owns what is opened, so early returns close it too.
 */
#include "engine/storage/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/storage/disk_sync.h"

namespace engine::storage {
namespace {

std::string Reason(int error) {
    if (error == ELOOP) return "it is a link";
    if (error == EISDIR) return "it is a folder";
    return std::strerror(error);
}

// write may take only part of what it is offered: if 4 of 10 bytes go, the remaining 6 are offered
// next. An interrupted call is repeated, while a call that takes nothing ends the loop as a
// failure.
bool WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

OwnFileRead ReadOwnFile(const std::filesystem::path& path, std::uintmax_t largest) {
    // O_NONBLOCK keeps the open from waiting for a writer when a pipe stands at the name; the type
    // check below then refuses it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return {};
        return {.contents = std::nullopt, .refusal = Reason(errno)};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return {.contents = std::nullopt, .refusal = Reason(errno)};
    if (S_ISDIR(status.st_mode)) return {.contents = std::nullopt, .refusal = "it is a folder"};
    if (!S_ISREG(status.st_mode)) return {.contents = std::nullopt, .refusal = "it is not a plain file"};
    // A file of exactly the limit is still read.
    if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        return {.contents = std::nullopt, .refusal = "it is larger than " + std::to_string(largest >> 20) + " MiB"};
    }
    // The size is taken once, so a file that grows meanwhile is read only up to this length.
    std::string contents(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    while (filled < contents.size()) {
        const ssize_t got = ::read(file.get(), contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {.contents = std::nullopt, .refusal = Reason(errno)};
        if (got == 0) break;  // it shrank while being read
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the zeros that were never overwritten: if 100 bytes were expected and 60 came, 60
    // remain.
    contents.resize(filled);
    return {.contents = std::move(contents), .refusal = {}};
}

bool IsPlainFile(const std::filesystem::path& path) {
    std::error_code error;
    // When the status cannot be had, its type is not that of a regular file, so the answer is
    // false.
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error));
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view contents, std::string& reason) {
    FileDescriptor file = CreateOwnFile(path);
    if (file.get() < 0) {
        reason = Reason(errno);
        return false;
    }
    // Cleared so that a failure that sets no errno gets the general text below, not the message of
    // some older error.
    errno = 0;
    // The order matters: the flush covers only what is already written, and close can still report
    // a lost write. If an earlier step fails, the destructor closes the file.
    if (!WriteAll(file.get(), contents) || !FlushToDisk(file.get()) || !file.Close()) {
        reason = errno ? std::strerror(errno) : "the disk did not keep it";
        return false;
    }
    return true;
}

bool CopyOwnFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason) {
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (source.get() < 0 || ::fstat(source.get(), &status) != 0) {
        reason = Reason(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a plain file";
        return false;
    }
    // O_EXCL refuses a name already taken. That return comes before the cleanup below, so what
    // stood there is left alone.
    FileDescriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (target.get() < 0) {
        reason = Reason(errno);
        return false;
    }
    bool ok = true;
    // Copies 65536 bytes at a time, so memory use does not grow with the file.
    std::string buffer(std::size_t{1} << 16, '\0');
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Zero is the end of the file and a success; a negative count is a read error.
            ok = got == 0;
            break;
        }
        if (!WriteAll(target.get(), std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            ok = false;
            break;
        }
    }
    errno = 0;
    ok = ok && FlushToDisk(target.get());
    // Close stands first so that it runs even after a failure, before the incomplete copy is
    // removed.
    ok = target.Close() && ok;
    if (!ok) {
        reason = errno ? std::strerror(errno) : "the disk did not keep it";
        std::error_code error;
        std::filesystem::remove(to, error);
    }
    return ok;
}

FileDescriptor::~FileDescriptor() { Close(); }

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

bool FileDescriptor::Close() {
    if (descriptor_ < 0) return true;
    // The member becomes -1 before the result is known, so that a failed close is never repeated
    // on a number the system may have given to another file.
    return ::close(std::exchange(descriptor_, -1)) == 0;
}

FileDescriptor CreateOwnFile(const std::filesystem::path& path) {
    ::unlink(path.c_str());  // a file or a link there goes (never what a link points at); a folder stays in the way
    // O_EXCL makes this fail if something has taken the name since the unlink, or if a folder
    // still holds it.
    return FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
}

FileDescriptor OpenOwnFileForAppending(const std::filesystem::path& path) {
    // Neither O_TRUNC nor an unlink here, so existing contents stay and O_APPEND puts each write
    // after them.
    return FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644));
}

}  // namespace engine::storage
