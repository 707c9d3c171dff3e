#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/platform/io/stream.h"

// Base64 of the standard alphabet with "=" padding, streamed byte by byte: no line breaks are written and none are
// accepted.
namespace modules::vessa::io::base64 {

struct Base64CharSet {
    static constexpr int MaxSize = 64;
    static constexpr std::uint8_t PadCharacter = '=';
    static constexpr std::string_view EncodeLookup = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Every byte value: its place in EncodeLookup, or 66 for anything outside the alphabet.
    static const std::array<std::uint8_t, 256> DecodeLookup;
};

enum class Base64StreamMode : std::int32_t { Encode = 0, Decode = 1 };

// Decodes bytes from a stream of Base64 characters, one group of four characters at a time.
class Base64Reader {
public:
    // With autoDisposeBaseStream the input is closed with the reader.
    Base64Reader(Stream& baseStream, bool autoDisposeBaseStream);
    ~Base64Reader();
    Base64Reader(const Base64Reader&) = delete;
    Base64Reader& operator=(const Base64Reader&) = delete;

    // 0 to 255, or -1 at the end of the data. FormatError "Non-valid character in base64" for a character outside
    // the alphabet; EndOfStreamError "Unexpected end of stream." for a group cut short.
    int ReadByte();
    // The number of bytes stored from the front of the buffer.
    std::size_t Read(std::span<std::uint8_t> buffer);
    void Dispose();

    Stream& BaseStream() const { return baseStream_; }
    bool AutoDisposeBaseStream() const { return autoDisposeBaseStream_; }

private:
    Stream& baseStream_;
    bool autoDisposeBaseStream_;
    std::uint32_t buffer_ = 0;
    int bufferLength_ = 0;
    bool isDisposed_ = false;
};

// Encodes bytes into a stream of Base64 characters. A flushed partial group leaves a provisional padded tail past the
// stream's position, which the group's four characters overwrite once it is complete; so flushing one needs a base
// stream that can tell and change its position.
class Base64Writer {
public:
    // With autoDisposeBaseStream the output is closed with the writer.
    Base64Writer(Stream& baseStream, bool autoDisposeBaseStream);
    ~Base64Writer();
    Base64Writer(const Base64Writer&) = delete;
    Base64Writer& operator=(const Base64Writer&) = delete;

    void Write(std::uint8_t value);
    void Write(std::span<const std::uint8_t> bytes);
    void Flush();
    // Flushes, then closes the output when asked to at construction.
    void Dispose();

    Stream& BaseStream() const { return baseStream_; }
    bool AutoDisposeBaseStream() const { return autoDisposeBaseStream_; }

private:
    void WriteCharacters(int count);

    Stream& baseStream_;
    bool autoDisposeBaseStream_;
    std::uint32_t buffer_ = 0;
    int bufferIndex_ = 0;
    bool isDisposed_ = false;
    bool isFlushed_ = true;
};

// A one-way stream that encodes what is written to it, or decodes what is read from it, over a base stream that it
// leaves open. Nothing of it can seek.
class Base64Stream final : public Stream {
public:
    // NotImplementedError for a mode that is neither Encode nor Decode.
    Base64Stream(Stream& baseStream, Base64StreamMode mode);
    ~Base64Stream() override;

    bool CanRead() const override;
    bool CanWrite() const override;
    bool CanSeek() const override { return false; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void Position(std::int64_t position) override;
    int ReadByte() override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void WriteByte(std::uint8_t value) override;
    void Write(std::span<const std::uint8_t> bytes) override;
    void Flush() override;
    void Close() override;

private:
    Base64Reader& Reader();
    Base64Writer& Writer();

    Stream& baseStream_;
    Base64StreamMode mode_;
    std::optional<Base64Reader> reader_;
    std::optional<Base64Writer> writer_;
    bool isDisposed_ = false;
};

// Whole buffers in Base64 text, through the streams above; FormatError or EndOfStreamError for text that is not
// Base64.
std::string ToBase64String(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> FromBase64String(std::string_view text);

}  // namespace modules::vessa::io::base64
