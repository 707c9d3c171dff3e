/*
 * Produces the repeatable random numbers of the game and the GUIDs made from them. Every draw
 * comes down to NextBits, which advances the four state words, so the results depend on the seed
 * and on the order and number of draws before them. Adding or removing a draw therefore shifts all
 * that follow.
 */
#include "engine/base/random.h"

#include <bit>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xf];
    }
    return text;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Guid guid;
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int digit = HexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        auto& byte = guid.bytes[nibble / 2];
        // The high digit comes first and overwrites the byte, the low one is merged in: "a7" gives
        // 0xa0, then 0xa7.
        byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? digit << 4 : byte | digit);
        ++nibble;
    }
    return guid;
}

bool Guid::empty() const { return *this == Guid{}; }

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances its argument, so each word gets a different value. At most one of them can
    // be zero, which matters because an all-zero state would yield zeros for ever.
    for (auto& word : state_) word = SplitMix(seed);
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes; the updates below build on one another and must keep their
    // order.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t count) {
    if (count == 0) return 0;
    // Rejection of the short top range keeps every value equally likely.
    const std::uint64_t limit = -count % count;  // 2^64 mod count
    // Draws below the limit are thrown away. For a count of 10 the limit is 6, so 0 to 5 are drawn
    // again and the other 2^64 - 6 values split evenly over the ten remainders. A power of two has
    // limit 0 and takes exactly one draw.
    for (;;) {
        const std::uint64_t bits = NextBits();
        if (bits >= limit) return bits % count;
    }
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first, since the distance between two ints can be too large for an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

// A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and nothing rounds up to 1.
float Random::Value() { return static_cast<float>(NextBits() >> 40) * 0x1.0p-24f; }

float Random::ValueInclusive() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1 << 24) - 1); }

double Random::Unit() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

Guid Random::NewGuid() {
    Guid guid;
    const std::uint64_t high = NextBits();
    const std::uint64_t low = NextBits();
    for (int i = 0; i < 8; ++i) {
        // Shifts take the highest byte first, so the GUID does not depend on the machine's byte
        // order.
        guid.bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
        guid.bytes[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    }
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0f) | 0x40);  // version 4
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3f) | 0x80);  // the standard variant
    return guid;
}

}  // namespace engine
