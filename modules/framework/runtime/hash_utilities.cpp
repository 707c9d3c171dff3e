#include "modules/framework/runtime/hash_utilities.h"

#include <array>
#include <bit>
#include <cstddef>
#include <vector>

namespace modules::general {

namespace {

// MD5, SHA-1 and SHA-256 all eat 64-byte blocks and close the message the same way: a one bit, zeros, and the
// message's length in bits in the last eight bytes. They differ in their rounds and in the order of bytes in a word.
constexpr std::size_t kBlockBytes = 64;
using Block = std::array<std::uint8_t, kBlockBytes>;

std::uint32_t LittleEndianWord(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::uint32_t BigEndianWord(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           std::uint32_t(bytes[3]);
}

// A block's rounds end by adding their working words into the running state.
template <std::size_t N>
void AddInto(std::array<std::uint32_t, N>& state, const std::array<std::uint32_t, N>& worked) {
    for (std::size_t i = 0; i < N; ++i) state[i] += worked[i];
}

// RFC 1321.
struct Md5 {
    static constexpr bool kBigEndian = false;
    std::array<std::uint32_t, 4> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

    void Compress(const Block& block) {
        static constexpr std::array<std::uint32_t, 64> kSines{
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static constexpr std::array<int, 16> kShifts{7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};
        // Each round reads the block's words in its own order: word (first + step * i) mod 16.
        static constexpr std::array<std::array<std::size_t, 2>, 4> kWordOrder{{{0, 1}, {1, 5}, {5, 3}, {0, 7}}};
        std::array<std::uint32_t, 16> words;
        for (std::size_t i = 0; i < words.size(); ++i) words[i] = LittleEndianWord(&block[4 * i]);
        auto [a, b, c, d] = state;
        for (std::size_t i = 0; i < 64; ++i) {
            const std::size_t round = i / 16;
            std::uint32_t mixed = round == 0   ? (b & c) | (~b & d)
                                  : round == 1 ? (d & b) | (~d & c)
                                  : round == 2 ? b ^ c ^ d
                                               : c ^ (b | ~d);
            const std::size_t word = (kWordOrder[round][0] + kWordOrder[round][1] * i) % 16;
            mixed += a + kSines[i] + words[word];
            a = d;
            d = c;
            c = b;
            b += std::rotl(mixed, kShifts[round * 4 + i % 4]);
        }
        AddInto(state, {a, b, c, d});
    }
};

// RFC 3174.
struct Sha1 {
    static constexpr bool kBigEndian = true;
    std::array<std::uint32_t, 5> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};

    void Compress(const Block& block) {
        std::array<std::uint32_t, 80> words;
        for (std::size_t i = 0; i < 16; ++i) words[i] = BigEndianWord(&block[4 * i]);
        for (std::size_t i = 16; i < 80; ++i)
            words[i] = std::rotl(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
        auto [a, b, c, d, e] = state;
        for (std::size_t i = 0; i < 80; ++i) {
            static constexpr std::array<std::uint32_t, 4> kConstants{0x5a827999, 0x6ed9eba1, 0x8f1bbcdc, 0xca62c1d6};
            const std::size_t round = i / 20;
            const std::uint32_t mixed = round == 0   ? (b & c) | (~b & d)
                                        : round == 2 ? (b & c) | (b & d) | (c & d)
                                                     : b ^ c ^ d;
            const std::uint32_t next = std::rotl(a, 5) + mixed + e + kConstants[round] + words[i];
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = next;
        }
        AddInto(state, {a, b, c, d, e});
    }
};

// FIPS 180-4, as RFC 6234 gives it.
struct Sha256 {
    static constexpr bool kBigEndian = true;
    std::array<std::uint32_t, 8> state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

    void Compress(const Block& block) {
        static constexpr std::array<std::uint32_t, 64> kRoots{
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        std::array<std::uint32_t, 64> words;
        for (std::size_t i = 0; i < 16; ++i) words[i] = BigEndianWord(&block[4 * i]);
        for (std::size_t i = 16; i < 64; ++i) {
            const std::uint32_t s0 = std::rotr(words[i - 15], 7) ^ std::rotr(words[i - 15], 18) ^ (words[i - 15] >> 3);
            const std::uint32_t s1 = std::rotr(words[i - 2], 17) ^ std::rotr(words[i - 2], 19) ^ (words[i - 2] >> 10);
            words[i] = words[i - 16] + s0 + words[i - 7] + s1;
        }
        auto [a, b, c, d, e, f, g, h] = state;
        for (std::size_t i = 0; i < 64; ++i) {
            const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
            const std::uint32_t choice = (e & f) ^ (~e & g);
            const std::uint32_t first = h + s1 + choice + kRoots[i] + words[i];
            const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
            const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            h = g;
            g = f;
            f = e;
            e = d + first;
            d = c;
            c = b;
            b = a;
            a = first + s0 + majority;
        }
        AddInto(state, {a, b, c, d, e, f, g, h});
    }
};

// A digest being fed: whole blocks go through the rounds as they fill; Finish closes the message.
template <class Function>
class Digest {
public:
    Digest& Update(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) Append(byte);
        length_ += bytes.size();
        return *this;
    }

    std::vector<std::uint8_t> Finish() {
        const std::uint64_t bits = length_ * 8;
        Append(0x80);
        while (filled_ != kBlockBytes - 8) Append(0);
        for (int i = 0; i < 8; ++i) {
            const int shift = Function::kBigEndian ? 56 - 8 * i : 8 * i;
            Append(static_cast<std::uint8_t>(bits >> shift));
        }
        std::vector<std::uint8_t> digest;
        for (const std::uint32_t word : function_.state) {
            for (int i = 0; i < 4; ++i) {
                const int shift = Function::kBigEndian ? 24 - 8 * i : 8 * i;
                digest.push_back(static_cast<std::uint8_t>(word >> shift));
            }
        }
        return digest;
    }

private:
    void Append(std::uint8_t byte) {
        block_[filled_++] = byte;
        if (filled_ < kBlockBytes) return;
        function_.Compress(block_);
        filled_ = 0;
    }

    Function function_;
    Block block_{};
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0;
};

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

template <class Function>
std::vector<std::uint8_t> Salted(std::span<const std::uint8_t> bytes, std::string_view salt) {
    return Digest<Function>().Update(bytes).Update(BytesOf(salt)).Finish();
}

// RFC 2104 over SHA-256: a key longer than a block is hashed first; the pads tell the inner hash from the outer.
std::vector<std::uint8_t> HmacSha256(std::span<const std::uint8_t> text, std::span<const std::uint8_t> key) {
    Block innerPad{}, outerPad{};
    const std::vector<std::uint8_t> blockKey =
        key.size() > kBlockBytes ? Digest<Sha256>().Update(key).Finish() : std::vector(key.begin(), key.end());
    for (std::size_t i = 0; i < kBlockBytes; ++i) {
        const std::uint8_t keyByte = i < blockKey.size() ? blockKey[i] : 0;
        innerPad[i] = keyByte ^ 0x36;
        outerPad[i] = keyByte ^ 0x5c;
    }
    const std::vector<std::uint8_t> inner = Digest<Sha256>().Update(innerPad).Update(text).Finish();
    return Digest<Sha256>().Update(outerPad).Update(inner).Finish();
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// RFC 4648's standard alphabet, padded with '='.
std::string Base64(std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (count > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
        if (count > 2) group |= bytes[i + 2];
        for (std::size_t j = 0; j < 4; ++j) text += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return text;
}

}  // namespace

std::string HashUtilities::Hash(std::span<const std::uint8_t> bytes, std::string_view salt, Algorithm algorithm) {
    switch (algorithm) {
        case Algorithm::Md5: return Hex(Salted<Md5>(bytes, salt));
        case Algorithm::Sha1: return Hex(Salted<Sha1>(bytes, salt));
        case Algorithm::Sha256: break;
    }
    return Hex(Salted<Sha256>(bytes, salt));
}

std::string HashUtilities::Hash(std::string_view text, std::string_view salt, Algorithm algorithm) {
    return Hash(BytesOf(text), salt, algorithm);
}

std::string HashUtilities::Md5Hash(std::string_view text, std::string_view salt) {
    return Hash(text, salt, Algorithm::Md5);
}
std::string HashUtilities::Md5Hash(std::span<const std::uint8_t> bytes, std::string_view salt) {
    return Hash(bytes, salt, Algorithm::Md5);
}
std::string HashUtilities::Sha1Hash(std::string_view text, std::string_view salt) {
    return Hash(text, salt, Algorithm::Sha1);
}
std::string HashUtilities::Sha1Hash(std::span<const std::uint8_t> bytes, std::string_view salt) {
    return Hash(bytes, salt, Algorithm::Sha1);
}

std::string HashUtilities::SHA256HMAC(std::string_view text, std::string_view key) {
    return Base64(HmacSha256(BytesOf(text), BytesOf(key)));
}

}  // namespace modules::general
