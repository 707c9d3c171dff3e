#include "modules/framework/runtime/hash_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modules::general {
namespace {

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

struct DigestCase {
    std::string text;
    HashUtilities::Algorithm algorithm;
    const char* hex;
};

// The test suites of RFC 1321 (MD5), RFC 3174 (SHA-1) and FIPS 180-4 (SHA-256), which between them close messages
// that fill a block, spill into a second one and run to a million bytes.
TEST(HashUtilities, MatchesThePublishedDigests) {
    using enum HashUtilities::Algorithm;
    const std::vector<DigestCase> cases{
        {"", Md5, "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", Md5, "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", Md5, "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", Md5, "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", Md5, "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", Md5, "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Repeated("1234567890", 8), Md5, "57edf4a22be3c955ac49da2e2107b67a"},
        {"abc", Sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", Sha1, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {Repeated("a", 1000000), Sha1, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {Repeated("01234567", 80), Sha1, "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
        {"", Sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", Sha256,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const DigestCase& digest : cases) {
        SCOPED_TRACE(digest.text.substr(0, 40));
        EXPECT_EQ(HashUtilities::Hash(digest.text, {}, digest.algorithm), digest.hex);
    }
    EXPECT_EQ(HashUtilities::Md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HashUtilities::Sha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

// The salt's bytes follow the data's, also where the two meet across a block's edge; bytes and text agree.
TEST(HashUtilities, SaltFollowsTheData) {
    const std::string text = Repeated("x", 60);
    const std::string salt = "k3v9q2m7x4";
    EXPECT_EQ(HashUtilities::Sha1Hash(text, salt), HashUtilities::Sha1Hash(text + salt));
    EXPECT_EQ(HashUtilities::Md5Hash(text, salt), HashUtilities::Md5Hash(text + salt));
    EXPECT_EQ(HashUtilities::Md5Hash("abc", ""), HashUtilities::Md5Hash("abc"));
    const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
    EXPECT_EQ(HashUtilities::Sha1Hash(bytes, "x"), HashUtilities::Sha1Hash("abcx"));
    EXPECT_EQ(HashUtilities::Md5Hash(bytes), HashUtilities::Md5Hash("abc"));
}

struct SignatureCase {
    std::string key;
    std::string text;
    const char* base64;
};

// RFC 4231's HMAC-SHA-256 cases (the truncated one left out), their digests written in Base64; the last two take a
// key longer than a block, which is hashed first.
TEST(HashUtilities, SignsAsRfc4231) {
    const std::vector<SignatureCase> cases{
        {std::string(20, '\x0b'), "Hi There", "sDRMYdjbOFNcqK/OrwvxK4gdwgDJgz2nJuk3bC4yz/c="},
        {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "dz6pHjaADkaFTbjr0JGBpylZCYs++MEi2WNVFM7VZf4="},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
         std::string(50, '\xcd'), "glWKOJpEPA6kzIGYmfIIOoXw+qPlePgHei4/9GcpZls="},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "YOQxWR7gtn8Niiaqy/W3f44LxiE3KMUUBUYEDw7jf1Q="},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "mwn/pxuUL8snY1+81bDpRL/cY2RPBxOTin9RU1w6NeI="},
    };
    for (const SignatureCase& signature : cases) {
        SCOPED_TRACE(signature.text.substr(0, 40));
        EXPECT_EQ(HashUtilities::SHA256HMAC(signature.text, signature.key), signature.base64);
    }
}

}  // namespace
}  // namespace modules::general
