/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters.
 * Base64Writer gathers bytes into a 24-bit group and sends it on as characters when the third byte
 * arrives; Base64Reader does the reverse, pulling four characters and handing out their bytes
 * singly. Base64Stream puts one of the two, chosen by its mode, behind the Stream interface, and
 * the two string functions run them over a MemoryStream. A writer must be flushed, disposed or
 * destroyed before its output is complete, since a short last group is held back until then.
 */
#include "modules/platform/io/base64.h"

#include "modules/platform/io/vessa_errors.h"

namespace modules::vessa::io::base64 {
namespace {

// ReadByte rejects whatever is not below MaxSize, so this has to stay at 64 or more.
constexpr std::uint8_t kNotInAlphabet = 66;

constexpr std::array<std::uint8_t, 256> MakeDecodeLookup() {
    std::array<std::uint8_t, 256> lookup{};
    lookup.fill(kNotInAlphabet);
    for (std::size_t index = 0; index < Base64CharSet::EncodeLookup.size(); ++index) {
        lookup[static_cast<std::uint8_t>(Base64CharSet::EncodeLookup[index])] = static_cast<std::uint8_t>(index);
    }
    return lookup;
}

}  // namespace

const std::array<std::uint8_t, 256> Base64CharSet::DecodeLookup = MakeDecodeLookup();

Base64Reader::Base64Reader(Stream& baseStream, bool autoDisposeBaseStream)
    : baseStream_(baseStream), autoDisposeBaseStream_(autoDisposeBaseStream) {}

Base64Reader::~Base64Reader() { Dispose(); }

int Base64Reader::ReadByte() {
    while (bufferLength_ < 8) {
        bool padded = false;
        for (int read = 0; read < 4; ++read) {
            const int character = baseStream_.ReadByte();
            if (character < 0) {
                // An end before the first character of a group is the regular end of the data;
                // after one to three characters the group is incomplete.
                if (read == 0) return -1;
                throw EndOfStreamError("Unexpected end of stream.");
            }
            // The pad is not part of EncodeLookup, so the table would report it as invalid; it has
            // to be caught before the lookup.
            if (character == Base64CharSet::PadCharacter) {
                padded = true;
                continue;
            }
            const std::uint8_t bits = Base64CharSet::DecodeLookup[static_cast<std::size_t>(character)];
            if (bits >= Base64CharSet::MaxSize) throw FormatError("Non-valid character in base64");
            buffer_ = (buffer_ << 6) | bits;
            bufferLength_ += 6;
        }
        // The 2 or 4 bits that end a padded group belong to no byte.
        if (padded) {
            // "TQ==" gives 19 and 16, which is 12 bits holding 1232; 4 of them are spare, and 1232
            // >> 4 leaves 77, the single byte 0x4D.
            const int spare = bufferLength_ % 8;
            buffer_ >>= spare;
            bufferLength_ -= spare;
        }
    }
    // The oldest byte sits highest: with 24 bits held it is taken from bit 16 up, and the next two
    // calls return the rest without touching the base stream.
    bufferLength_ -= 8;
    const int value = static_cast<int>((buffer_ >> bufferLength_) & 0xFF);
    buffer_ &= (1u << bufferLength_) - 1;
    return value;
}

std::size_t Base64Reader::Read(std::span<std::uint8_t> buffer) {
    std::size_t stored = 0;
    for (; stored < buffer.size(); ++stored) {
        const int value = ReadByte();
        if (value < 0) break;
        buffer[stored] = static_cast<std::uint8_t>(value);
    }
    return stored;
}

void Base64Reader::Dispose() {
    if (isDisposed_) return;
    isDisposed_ = true;
    if (autoDisposeBaseStream_) baseStream_.Close();
}

Base64Writer::Base64Writer(Stream& baseStream, bool autoDisposeBaseStream)
    : baseStream_(baseStream), autoDisposeBaseStream_(autoDisposeBaseStream) {}

Base64Writer::~Base64Writer() { Dispose(); }

void Base64Writer::Write(std::uint8_t value) {
    // The three bytes land at shifts 16, 8 and 0: 0x4D, 0x61 and 0x6E build 0x4D616E, which is
    // written as "TWFu". The OR relies on buffer_ being zeroed after a full group.
    buffer_ |= static_cast<std::uint32_t>(value) << (16 - 8 * bufferIndex_);
    ++bufferIndex_;
    isFlushed_ = false;
    if (bufferIndex_ == 3) Flush();
}

void Base64Writer::Write(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t value : bytes) Write(value);
}

// The first `count` characters of the held group, from its highest six bits down.
void Base64Writer::WriteCharacters(int count) {
    for (int index = 0; index < count; ++index) {
        const std::uint32_t bits = (buffer_ >> (18 - 6 * index)) & 0x3F;
        baseStream_.WriteByte(static_cast<std::uint8_t>(Base64CharSet::EncodeLookup[bits]));
    }
}

void Base64Writer::Flush() {
    if (isFlushed_) return;
    if (bufferIndex_ == 3) {
        WriteCharacters(4);
        buffer_ = 0;
        bufferIndex_ = 0;
    } else {
        const std::int64_t groupStart = baseStream_.Position();
        // One held byte takes two characters and two pads, two bytes take three and one.
        // bufferIndex_ is 1 or 2 here, because isFlushed_ is false only while a written byte
        // waits.
        WriteCharacters(bufferIndex_ + 1);
        for (int pad = bufferIndex_; pad < 3; ++pad) baseStream_.WriteByte(Base64CharSet::PadCharacter);
        // buffer_ and bufferIndex_ keep their values, so the next byte continues this same group
        // from its start.
        baseStream_.Position(groupStart);
    }
    isFlushed_ = true;
}

void Base64Writer::Dispose() {
    if (isDisposed_) return;
    isDisposed_ = true;
    Flush();
    if (autoDisposeBaseStream_) baseStream_.Close();
}

Base64Stream::Base64Stream(Stream& baseStream, Base64StreamMode mode) : baseStream_(baseStream), mode_(mode) {
    switch (mode) {
        case Base64StreamMode::Encode: writer_.emplace(baseStream, false); break;
        case Base64StreamMode::Decode: reader_.emplace(baseStream, false); break;
        default: throw NotImplementedError("Base64 stream mode " + std::to_string(static_cast<int>(mode)));
    }
}

Base64Stream::~Base64Stream() { Close(); }

bool Base64Stream::CanRead() const { return mode_ == Base64StreamMode::Decode && baseStream_.CanRead(); }

bool Base64Stream::CanWrite() const { return mode_ == Base64StreamMode::Encode && baseStream_.CanWrite(); }

std::int64_t Base64Stream::Length() const { throw NotSupportedError("Base64Stream"); }

std::int64_t Base64Stream::Position() const { throw NotSupportedError("Base64Stream"); }

void Base64Stream::Position(std::int64_t) { throw NotSupportedError("Base64Stream"); }

// The empty optional doubles as the mode check: an encoding stream has no reader, so reading from
// it throws here.
Base64Reader& Base64Stream::Reader() {
    if (!reader_) throw NotSupportedError("Base64Stream");
    return *reader_;
}

Base64Writer& Base64Stream::Writer() {
    if (!writer_) throw NotSupportedError("Base64Stream");
    return *writer_;
}

int Base64Stream::ReadByte() { return Reader().ReadByte(); }

std::size_t Base64Stream::Read(std::span<std::uint8_t> buffer) { return Reader().Read(buffer); }

void Base64Stream::WriteByte(std::uint8_t value) { Writer().Write(value); }

void Base64Stream::Write(std::span<const std::uint8_t> bytes) { Writer().Write(bytes); }

void Base64Stream::Flush() {
    // The writer goes first, so that its padded tail has reached the base stream before that is
    // flushed.
    if (writer_) writer_->Flush();
    baseStream_.Flush();
}

void Base64Stream::Close() {
    if (isDisposed_) return;
    isDisposed_ = true;
    if (reader_) reader_->Dispose();
    if (writer_) writer_->Dispose();
}

std::string ToBase64String(std::span<const std::uint8_t> bytes) {
    MemoryStream text;
    {
        // The inner scope ends the writer before the text is copied, because its destructor writes
        // the padded last group.
        Base64Writer writer(text, false);
        writer.Write(bytes);
    }
    return {text.bytes().begin(), text.bytes().end()};
}

std::vector<std::uint8_t> FromBase64String(std::string_view text) {
    MemoryStream characters(std::vector<std::uint8_t>(text.begin(), text.end()));
    Base64Reader reader(characters, false);
    std::vector<std::uint8_t> bytes;
    // The end is any negative value, not zero, since 0 is a valid decoded byte. Empty text ends at
    // once and gives an empty vector.
    for (int value = reader.ReadByte(); value >= 0; value = reader.ReadByte()) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

}  // namespace modules::vessa::io::base64
