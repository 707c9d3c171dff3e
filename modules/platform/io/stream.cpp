/*
 * Implements byte streams over memory and over POSIX file descriptors, and the reading and writing
 * of whole texts on top of them. The base class builds its single-byte calls and ReadToEnd on the
 * virtual Read and Write, so a new kind of stream has to supply only the block operations. Both
 * concrete streams check that they are open before they touch their data; FileStream also turns
 * failed system calls into IoError through errno, which makes the order of calls around a failure
 * matter. ReadAllText drains a stream and picks the decoding from its first bytes.
 */
#include "modules/platform/io/stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "modules/platform/io/vessa_errors.h"

namespace modules::vessa::io {

int Stream::ReadByte() {
    std::uint8_t value = 0;
    // The result is widened to int, so that a byte of 0xFF comes back as 255 and stays distinct
    // from -1.
    return Read(std::span(&value, 1)) == 1 ? value : -1;
}

void Stream::WriteByte(std::uint8_t value) { Write(std::span(&value, 1)); }

std::vector<std::uint8_t> Stream::ReadToEnd() {
    std::vector<std::uint8_t> bytes;
    // Only a Read that returns 0 ends the loop; a partly filled chunk is appended and reading goes
    // on.
    std::uint8_t chunk[16384];
    while (const std::size_t count = Read(chunk)) bytes.insert(bytes.end(), chunk, chunk + count);
    return bytes;
}

void MemoryStream::CheckOpen() const {
    if (closed_) throw IoError("Cannot access a closed stream.");
}

std::int64_t MemoryStream::Length() const {
    CheckOpen();
    return static_cast<std::int64_t>(bytes_.size());
}

std::int64_t MemoryStream::Position() const {
    CheckOpen();
    return static_cast<std::int64_t>(position_);
}

void MemoryStream::Position(std::int64_t position) {
    CheckOpen();
    // A position past the end is allowed: Read then returns 0, and Write first fills the gap with
    // zeros.
    if (position < 0) throw general::ArgumentOutOfRangeError("position");
    position_ = static_cast<std::size_t>(position);
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    CheckOpen();
    // This also guards the subtraction below, which is unsigned and would wrap round for a
    // position past the end.
    if (position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
    position_ += count;
    return count;
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
    CheckOpen();
    // Grows only by what reaches past the end and never shrinks, so earlier bytes are overwritten
    // in place. With 4 bytes held and the position at 6, writing 2 makes the size 8 and leaves
    // bytes 4 and 5 zero.
    if (bytes_.size() < position_ + bytes.size()) bytes_.resize(position_ + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += bytes.size();
}

namespace {

// Takes the error as an argument, because the caller may have to close a descriptor first, which
// can change errno.
[[noreturn]] void FailOpening(const std::filesystem::path& path, int error) {
    throw IoError("Could not open '" + path.string() + "': " + std::strerror(error));
}

}  // namespace

FileStream::FileStream(int descriptor, bool writable, std::filesystem::path path)
    : descriptor_(descriptor), writable_(writable), path_(std::move(path)) {}

std::unique_ptr<FileStream> FileStream::OpenRead(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) FailOpening(path, errno);
    return std::unique_ptr<FileStream>(new FileStream(descriptor, false, path));
}

std::unique_ptr<FileStream> FileStream::Create(const std::filesystem::path& path) {
    // There is no O_TRUNC here, as it would empty the file before the lock is held.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) FailOpening(path, errno);
    // The lock comes before emptying the file, so that a writer already at work keeps what it writes.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(descriptor, 0) != 0) {
        // A lock held elsewhere fails at once instead of waiting, and is reported like any other
        // failure to open.
        const int error = errno;
        ::close(descriptor);
        FailOpening(path, error);
    }
    // The lock belongs to the open descriptor, so it lasts until the stream closes it.
    return std::unique_ptr<FileStream>(new FileStream(descriptor, true, path));
}

FileStream::~FileStream() {
    // Closes without syncing and reports nothing, so a writer that needs its data on the disk has
    // to call Close itself.
    if (descriptor_ >= 0) ::close(descriptor_);
}

void FileStream::CheckOpen() const {
    if (descriptor_ < 0) throw IoError("Cannot access a closed file.");
}

// Reads errno, so it must be called before anything else can overwrite the failed call's value.
void FileStream::Fail(const char* what) const {
    throw IoError(std::string(what) + " '" + path_.string() + "': " + std::strerror(errno));
}

std::int64_t FileStream::Length() const {
    CheckOpen();
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) Fail("Could not measure");
    return status.st_size;
}

std::int64_t FileStream::Position() const {
    CheckOpen();
    // Moving by zero from the current place reports the offset without changing it.
    const off_t position = ::lseek(descriptor_, 0, SEEK_CUR);
    if (position < 0) Fail("Could not tell the position in");
    return position;
}

void FileStream::Position(std::int64_t position) {
    CheckOpen();
    if (::lseek(descriptor_, position, SEEK_SET) < 0) Fail("Could not move in");
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    CheckOpen();
    if (writable_) throw NotSupportedError("Stream does not support reading.");
    std::size_t total = 0;
    // One read may deliver less than was asked for, so the loop goes on until the buffer is full
    // or the file ends. A short total therefore means the end.
    while (total < buffer.size()) {
        const ssize_t count = ::read(descriptor_, buffer.data() + total, buffer.size() - total);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Fail("Could not read");
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    return total;
}

void FileStream::Write(std::span<const std::uint8_t> bytes) {
    CheckOpen();
    if (!writable_) throw NotSupportedError("Stream does not support writing.");
    std::size_t total = 0;
    while (total < bytes.size()) {
        // The system may accept only part of the bytes; the next round continues after those
        // already taken.
        const ssize_t count = ::write(descriptor_, bytes.data() + total, bytes.size() - total);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Fail("Could not write");
        total += static_cast<std::size_t>(count);
    }
}

void FileStream::Flush() {
    CheckOpen();
    if (writable_ && ::fdatasync(descriptor_) != 0) Fail("Could not sync");
}

void FileStream::Close() {
    if (descriptor_ < 0) return;
    const bool synced = !writable_ || ::fdatasync(descriptor_) == 0;
    // Saved because the close that follows may change errno, while the sync failure is what has to
    // be reported.
    const int error = errno;
    ::close(descriptor_);
    // Cleared before Fail can throw, so that neither a second Close nor the destructor closes a
    // descriptor number that may by then belong to another file.
    descriptor_ = -1;
    if (!synced) {
        errno = error;
        Fail("Could not sync");
    }
}

namespace {

// Appends a code point as UTF-8.
void AppendUtf8(std::string& text, std::uint32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        // Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9.
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes 0xE2 0x82 0xAC.
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

std::string FromUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string text;
    const auto unit = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bigEndian ? (bytes[at] << 8) | bytes[at + 1]
                                                    : (bytes[at + 1] << 8) | bytes[at]);
    };
    // Testing at + 1 keeps the two-byte read inside the span; an odd last byte is not decoded.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        std::uint32_t point = unit(at);
        if (point >= 0xD800 && point < 0xDC00 && at + 3 < bytes.size()) {
            const std::uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half of a surrogate pair holds ten bits: 0xD83D and 0xDE00 give 0x10000 +
                // 0xF400 + 0x200 = 0x1F600. The extra step below passes over the second half.
                point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(text, point);
    }
    return text;
}

}  // namespace

std::string ReadAllText(Stream& stream) {
    const std::vector<std::uint8_t> bytes = stream.ReadToEnd();
    const std::span<const std::uint8_t> all(bytes);
    if (all.size() >= 3 && all[0] == 0xEF && all[1] == 0xBB && all[2] == 0xBF) {
        return {bytes.begin() + 3, bytes.end()};
    }
    if (all.size() >= 2 && all[0] == 0xFF && all[1] == 0xFE) return FromUtf16(all.subspan(2), false);
    if (all.size() >= 2 && all[0] == 0xFE && all[1] == 0xFF) return FromUtf16(all.subspan(2), true);
    // Without a mark the bytes are returned unchanged; nothing checks that they are valid UTF-8.
    return {bytes.begin(), bytes.end()};
}

void WriteAllText(Stream& stream, std::string_view text) {
    stream.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace modules::vessa::io
