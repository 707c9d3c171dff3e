#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A 128-bit identifier in the random (version 4) form, written as lower-case text
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    std::string ToString() const;
    // Reads the 36-character form with hyphens, in either case; nothing for any other text.
    static std::optional<Guid> Parse(std::string_view text);
    bool empty() const;

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

// The game's source of chance. It is our own small generator (xoshiro256**, seeded through splitmix64) rather than the
// standard library's distributions, whose results differ between platforms: the same seed gives the same game
// everywhere, GUIDs included.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint64_t NextBits();
    // A uniform integer in [min, maxExclusive); min itself when the range is empty.
    int Range(int min, int maxExclusive);
    // A uniform integer in [0, count); 0 when count is 0.
    std::uint64_t Below(std::uint64_t count);
    // A uniform float in [0, 1).
    float Value();
    // A uniform float in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // The same with both ends included, for the draws that the game's rules say may land on either end.
    float ValueInclusive();
    float RangeInclusive(float min, float max) { return min + (max - min) * ValueInclusive(); }
    // A uniform double in [0, 1).
    double Unit();
    // True with the given probability.
    bool Chance(float probability) { return Value() < probability; }
    Guid NewGuid();

    // Puts the elements in a uniformly random order (Fisher-Yates from the back).
    template <class T>
    void Shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            using std::swap;
            swap(items[i - 1], items[static_cast<std::size_t>(Below(i))]);
        }
    }
    template <class Container>
    void Shuffle(Container& items) {
        Shuffle(std::span(items));
    }

private:
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
