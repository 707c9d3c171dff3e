#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modules::vessa::io {

// A run of bytes read or written in order, as files, memory buffers and the Base64 adapter offer it. A stream says
// what it can do; an operation it cannot do fails with NotSupportedError, and any use after Close with IoError.
class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanSeek() const = 0;
    virtual std::int64_t Length() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void Position(std::int64_t position) = 0;

    // The next byte, or -1 at the end.
    virtual int ReadByte();
    // Fills the buffer from the front as far as the stream goes; the number of bytes stored, 0 at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    virtual void WriteByte(std::uint8_t value);
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;
    virtual void Flush() = 0;
    // Ends the use of the stream, making what was written durable; closing again does nothing.
    virtual void Close() = 0;

    // Everything from the position to the end.
    std::vector<std::uint8_t> ReadToEnd();
};

// A stream over bytes in memory that grows as it is written; its bytes stay readable after it is closed.
class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool CanRead() const override { return !closed_; }
    bool CanWrite() const override { return !closed_; }
    bool CanSeek() const override { return !closed_; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void Position(std::int64_t position) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::span<const std::uint8_t> bytes) override;
    void Flush() override {}
    void Close() override { closed_ = true; }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void CheckOpen() const;

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool closed_ = false;
};

// A file opened for reading, which others may read too, or created (emptied when it exists) for writing, which
// nobody else may write meanwhile. A written file is synced to the disk when it is closed, so that a rename after
// the close never publishes a file that a power cut could leave half written.
class FileStream final : public Stream {
public:
    // Each throws IoError when the file cannot be opened as asked.
    static std::unique_ptr<FileStream> OpenRead(const std::filesystem::path& path);
    static std::unique_ptr<FileStream> Create(const std::filesystem::path& path);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool CanRead() const override { return descriptor_ >= 0 && !writable_; }
    bool CanWrite() const override { return descriptor_ >= 0 && writable_; }
    bool CanSeek() const override { return descriptor_ >= 0; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void Position(std::int64_t position) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::span<const std::uint8_t> bytes) override;
    void Flush() override;
    void Close() override;

private:
    FileStream(int descriptor, bool writable, std::filesystem::path path);
    void CheckOpen() const;
    [[noreturn]] void Fail(const char* what) const;

    int descriptor_;
    bool writable_;
    std::filesystem::path path_;
};

// The text of a stream from its position to the end: UTF-8, unless a byte-order mark says UTF-16; the mark is dropped.
std::string ReadAllText(Stream& stream);
// The text as UTF-8 without a byte-order mark.
void WriteAllText(Stream& stream, std::string_view text);

}  // namespace modules::vessa::io
