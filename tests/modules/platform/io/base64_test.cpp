#include "modules/platform/io/base64.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/platform/io/vessa_errors.h"

namespace modules::vessa::io::base64 {
namespace {

std::string Text(const MemoryStream& stream) { return {stream.bytes().begin(), stream.bytes().end()}; }

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The test vectors of RFC 4648, both ways.
TEST(Base64Test, TheStandardVectorsEncodeAndDecode) {
    const std::pair<std::string_view, std::string_view> vectors[] = {{"", ""},
                                                                     {"f", "Zg=="},
                                                                     {"fo", "Zm8="},
                                                                     {"foo", "Zm9v"},
                                                                     {"foob", "Zm9vYg=="},
                                                                     {"fooba", "Zm9vYmE="},
                                                                     {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(ToBase64String(Bytes(plain)), encoded) << plain;
        const auto decoded = FromBase64String(encoded);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain) << encoded;
    }
}

TEST(Base64Test, AFlushedPartialGroupLeavesAPaddedTailThatTheCompletedGroupOverwrites) {
    MemoryStream characters;
    Base64Writer writer(characters, false);
    writer.Write(Bytes("fo"));
    writer.Flush();
    EXPECT_EQ(Text(characters), "Zm8=");
    EXPECT_EQ(characters.Position(), 0);  // the tail is provisional: the group starts again here

    MemoryStream oneByOne;
    Base64Writer later(oneByOne, false);
    later.Write('f');
    later.Flush();
    EXPECT_EQ(Text(oneByOne), "Zg==");
    later.Write(Bytes("oo"));
    later.Dispose();
    EXPECT_EQ(Text(oneByOne), "Zm9v");
}

TEST(Base64Test, DecodingStopsAtTheEndAndRefusesBrokenText) {
    MemoryStream padded(std::vector<std::uint8_t>{'Z', 'm', '8', '='});
    Base64Reader reader(padded, false);
    EXPECT_EQ(reader.ReadByte(), 'f');
    EXPECT_EQ(reader.ReadByte(), 'o');
    EXPECT_EQ(reader.ReadByte(), -1);

    MemoryStream empty;
    EXPECT_EQ(Base64Reader(empty, false).ReadByte(), -1);

    MemoryStream cut(std::vector<std::uint8_t>{'Z', 'm', '9', 'v', 'Z', 'm', '8'});
    Base64Reader cutReader(cut, false);
    std::uint8_t three[3];
    EXPECT_EQ(cutReader.Read(three), 3u);
    try {
        cutReader.ReadByte();
        ADD_FAILURE() << "a cut group was read";
    } catch (const EndOfStreamError& error) {
        EXPECT_STREQ(error.what(), "Unexpected end of stream.");
    }
    for (std::string_view broken : {"Zm9v\nZm9v", "Zm 9", "Zm-_"}) {
        try {
            FromBase64String(broken);
            ADD_FAILURE() << broken;
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Non-valid character in base64");
        }
    }
}

TEST(Base64Test, TheStreamGoesOneWayAndLeavesItsBaseOpen) {
    MemoryStream characters;
    {
        Base64Stream encoder(characters, Base64StreamMode::Encode);
        EXPECT_TRUE(encoder.CanWrite());
        EXPECT_FALSE(encoder.CanRead());
        EXPECT_FALSE(encoder.CanSeek());
        EXPECT_THROW(encoder.ReadByte(), NotSupportedError);
        EXPECT_THROW((void)encoder.Length(), NotSupportedError);
        encoder.Write(Bytes("foob"));
    }
    EXPECT_EQ(Text(characters), "Zm9vYg==");
    EXPECT_TRUE(characters.CanRead());

    characters.Position(0);
    Base64Stream decoder(characters, Base64StreamMode::Decode);
    EXPECT_THROW(decoder.WriteByte(1), NotSupportedError);
    const auto decoded = decoder.ReadToEnd();
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "foob");
    EXPECT_THROW(Base64Stream(characters, static_cast<Base64StreamMode>(2)), NotImplementedError);
}

}  // namespace
}  // namespace modules::vessa::io::base64
